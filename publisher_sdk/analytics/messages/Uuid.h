#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace publisher_sdk {

/// Identifiers of messages: random 128-bit values in the hyphenated lower-case form. The source
/// belongs to the current runtime, so a test can make them predictable.
class Uuid {
public:
    using Source = std::function<std::string()>;

    /// Any thread.
    static std::string New();
    /// An empty source goes back to random identifiers.
    static void Use(Source source);
    /// The same sequence of identifiers for the same seed; thread-safe.
    static Source Seeded(std::uint64_t seed);
    /// Version-4 form of the bits (version and variant bits are overwritten).
    static std::string Format(std::uint64_t high, std::uint64_t low);
};

}  // namespace publisher_sdk
