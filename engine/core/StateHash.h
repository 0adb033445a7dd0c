#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Signal.h"

namespace engine {

/// Folds values into a 64-bit hash (FNV-1a), the same on every machine for the same values.
class StateHasher {
public:
    /// Positions are kept to a tenth of a millimetre: a particle is about 0.4 m across, so a
    /// run that went another way shows far above it, while values that differ only in their last
    /// bits (a -0, another order of float operations in another build) hash alike.
    static constexpr double kPositionQuantum = 1e-4;
    /// Velocities in m/s, angles in degrees and angular velocities in degrees per second.
    static constexpr double kVelocityQuantum = 1e-3;

    void Add(std::string_view text);
    void Add(int64_t value);
    /// The value rounded to a whole number of `quantum`, then hashed by its bits; all NaNs hash
    /// alike.
    void Add(double value, double quantum);
    uint64_t value() const { return hash_; }

private:
    void AddBytes(const void* data, size_t size);
    uint64_t hash_ = 14695981039346656037ull;
};

/// What the current runtime's state hashes to, from the contributors registered with it. Each
/// subsystem that owns state a replay must reproduce adds itself.
class StateHash {
public:
    using Contributor = std::function<void(StateHasher&)>;

    /// Contributors run in the order of their names, not of registration; the name is hashed
    /// too. Registered for as long as the connection lives.
    [[nodiscard]] static Connection Register(std::string name, Contributor contributor);
    static uint64_t Compute();
    /// Sixteen lower-case hex digits.
    static std::string Hex(uint64_t hash);

    /// The runtime's table of contributors.
    struct Registry {
        using Table = std::map<std::string, Contributor>;
        std::shared_ptr<Table> contributors = std::make_shared<Table>();
    };
};

}  // namespace engine
