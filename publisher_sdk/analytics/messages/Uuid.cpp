/*
 * Produces message identifiers as version-4 text. New asks the source installed by Use, or this
 * thread's own random engine when there is none; RandomUuid and Seeded both pass two 64-bit halves
 * through Format. The installed source is shared by all threads, so one mutex guards reading and
 * replacing it.
 */
#include "publisher_sdk/analytics/messages/Uuid.h"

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
        // Copied under the lock and called after it, so a source may itself call Use without
        // deadlock.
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
    // Shared because std::function copies its callable and a mutex cannot be copied; the copies
    // continue one sequence.
    auto shared = std::make_shared<Seeded>();
    shared->engine.seed(seed);
    return [shared] {
        std::lock_guard lock(shared->mutex);
        // Drawn in its own statement: argument evaluation order is unspecified, and a seed must
        // repeat exactly.
        const std::uint64_t high = shared->engine();
        return Format(high, shared->engine());
    };
}

std::string Uuid::Format(std::uint64_t high, std::uint64_t low) {
    // Format(0, 0) gives 00000000-0000-4000-8000-000000000000.
    high = (high & 0xffffffffffff0fffULL) | 0x0000000000004000ULL;
    low = (low & 0x3fffffffffffffffULL) | 0x8000000000000000ULL;
    // Written by hand: formatting through printf cost more than the rest of the identifier.
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text(36, '-');
    auto put = [&](std::size_t at, std::uint64_t bits, int digits) {
        for (int i = digits - 1; i >= 0; --i, bits >>= 4) {
            text[at + static_cast<std::size_t>(i)] = Hex[bits & 15];
        }
    };
    put(0, high >> 32, 8);
    put(9, high >> 16, 4);
    put(14, high, 4);
    put(19, low >> 48, 4);
    put(24, low, 12);
    return text;
}

}  // namespace publisher_sdk
