/*
 * Covers how a signal treats its list of slots, above all when the list changes in the middle of
 * an Emit. A slot lives as long as the Connection returned by Connect, so every test keeps its
 * connections in local variables.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Signal.h"

namespace {

using engine::Connection;
using engine::Signal;

TEST(SignalTest, SlotsRunInOrderAndEndWithTheirConnection) {
    Signal<int> signal;
    std::vector<std::string> journal;
    auto a = signal.Connect([&](int v) { journal.push_back("a" + std::to_string(v)); });
    std::optional<Connection> b =
        signal.Connect([&](int v) { journal.push_back("b" + std::to_string(v)); });
    signal.Emit(1);
    // Destroying the Connection is enough to end its slot; no explicit Disconnect is needed.
    b.reset();
    signal.Emit(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST(SignalTest, ASlotAddedDuringAnEmitWaitsForTheNextOne) {
    Signal<> signal;
    int late = 0;
    bool once = false;
    // Declared outside the slot, so that the new connection outlives the call that makes it.
    Connection added;
    auto first = signal.Connect([&] {
        // Without this guard the second Emit would connect again and replace the slot under test.
        if (once) return;
        once = true;
        added = signal.Connect([&] { ++late; });
    });
    signal.Emit();
    EXPECT_EQ(late, 0);
    signal.Emit();
    EXPECT_EQ(late, 1);
}

TEST(SignalTest, ASlotDisconnectedByAnEarlierOneIsNotCalledWithFreedState) {
    // The second slot's owner dies during the first slot: calling it would read freed memory,
    // which the address sanitizer reports.
    struct Owner {
        int calls = 0;
    };
    Signal<> signal;
    auto owner = std::make_unique<Owner>();
    Connection second;
    auto first = signal.Connect([&] {
        second.Disconnect();
        owner.reset();
    });
    second = signal.Connect([o = owner.get()] { ++o->calls; });
    signal.Emit();
    EXPECT_EQ(owner, nullptr);
    // Only the first slot is left.
    EXPECT_EQ(signal.Count(), 1u);
}

TEST(SignalTest, ClearDuringAnEmitStopsTheRest) {
    Signal<> signal;
    int after = 0;
    auto first = signal.Connect([&] { signal.Clear(); });
    auto second = signal.Connect([&] { ++after; });
    signal.Emit();
    EXPECT_EQ(after, 0);
    EXPECT_EQ(signal.Count(), 0u);
}

}  // namespace
