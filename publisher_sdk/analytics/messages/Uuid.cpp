#include "publisher_sdk/analytics/messages/Uuid.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <random>

#include "engine/core/Service.h"

namespace publisher_sdk {

namespace {

struct UuidState {
    std::mutex mutex;
    Uuid::Source source;
};

std::string RandomUuid() {
    thread_local std::mt19937_64 engine{[] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }()};
    const std::uint64_t high = engine();
    return Uuid::Format(high, engine());
}

}  // namespace

std::string Uuid::New() {
    Source source;
    if (auto* state = engine::FindService<UuidState>()) {
        std::lock_guard lock(state->mutex);
        source = state->source;
    }
    return source ? source() : RandomUuid();
}

void Uuid::Use(Source source) {
    auto& state = engine::Service<UuidState>();
    std::lock_guard lock(state.mutex);
    state.source = std::move(source);
}

Uuid::Source Uuid::Seeded(std::uint64_t seed) {
    struct Seeded {
        std::mutex mutex;
        std::mt19937_64 engine;
    };
    auto shared = std::make_shared<Seeded>();
    shared->engine.seed(seed);
    return [shared] {
        std::lock_guard lock(shared->mutex);
        const std::uint64_t high = shared->engine();
        return Format(high, shared->engine());
    };
}

std::string Uuid::Format(std::uint64_t high, std::uint64_t low) {
    high = (high & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;
    low = (low & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
    char text[37];
    std::snprintf(text, sizeof(text), "%08x-%04x-%04x-%04x-%012llx",
                  static_cast<unsigned>(high >> 32), static_cast<unsigned>((high >> 16) & 0xffff),
                  static_cast<unsigned>(high & 0xffff), static_cast<unsigned>(low >> 48),
                  static_cast<unsigned long long>(low & 0xffffffffffffULL));
    return text;
}

}  // namespace publisher_sdk
