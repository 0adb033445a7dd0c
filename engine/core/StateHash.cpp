#include "engine/core/StateHash.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Service.h"

namespace engine {

void StateHasher::AddBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash_ ^= bytes[i];
        hash_ *= 1099511628211ull;
    }
}

void StateHasher::Add(std::string_view text) {
    Add(static_cast<int64_t>(text.size()));
    AddBytes(text.data(), text.size());
}

void StateHasher::Add(int64_t value) {
    // Little-endian on every machine, so the hash does not depend on the byte order.
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(static_cast<uint64_t>(value) >> (8 * i));
    AddBytes(bytes, sizeof bytes);
}

void StateHasher::Add(double value, double quantum) {
    if (std::isnan(value)) {
        Add(std::numeric_limits<int64_t>::min());
        return;
    }
    double steps = std::round(value / quantum);
    // Beyond this the whole numbers run out of int64; such values are divergent anyway.
    constexpr double kLimit = 9.0e18;
    Add(static_cast<int64_t>(std::clamp(steps, -kLimit, kLimit)));
}

Connection StateHash::Register(std::string name, Contributor contributor) {
    auto& table = Service<Registry>().contributors;
    (*table)[name] = std::move(contributor);
    // The runtime may be gone first; its table goes with it.
    std::weak_ptr<Registry::Table> weak = table;
    return Connection([weak, name] {
        if (auto t = weak.lock()) t->erase(name);
    });
}

uint64_t StateHash::Compute() {
    StateHasher hasher;
    if (auto* registry = FindService<Registry>()) {
        for (const auto& [name, contributor] : *registry->contributors) {
            hasher.Add(name);
            contributor(hasher);
        }
    }
    return hasher.value();
}

std::string StateHash::Hex(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace engine
