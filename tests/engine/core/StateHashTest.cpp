/*
 * Checks that a state hash is equal for equal state and differs when the state does. StateHasher
 * is tested directly with numbers and text, then StateHash is tested with named contributors that
 * each feed a hasher when Compute runs. Registration needs a live runtime and lasts as long as the
 * returned Connection.
 */
#include "engine/core/StateHash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

// Uses a fresh hasher for each call, so the result depends on nothing but the value and the
// quantum.
uint64_t HashOf(double value, double quantum = StateHasher::kPositionQuantum) {
    StateHasher h;
    h.Add(value, quantum);
    return h.value();
}

TEST(StateHashTest, FloatsHashAlikeWithinTheQuantumAndApartBeyondIt) {
    struct Case {
        double a, b;
        bool same;
    };
    const Case cases[] = {
        {0.0, -0.0, true},
        {1.25, 1.25 + 1e-7, true},                 // last bits of another build's arithmetic
        {3.0f, std::nextafter(3.0f, 4.0f), true},  // one float step
        {1.25, 1.25 + 3e-4, false},                // a fraction of a millimetre apart
        {-2.0, 2.0, false},
        {1e30, 2e30, true},  // both beyond range: clamped alike
        {std::nan(""), -std::nan(""), true},
        {std::nan(""), 0.0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HashOf(c.a) == HashOf(c.b), c.same) << c.a << " vs " << c.b;
    }
    // 0.5 is 5000 steps of 1e-4 but 500 steps of 1e-3.
    EXPECT_NE(HashOf(0.5, 1e-4), HashOf(0.5, 1e-3)) << "the quantum sets the steps";
}

TEST(StateHashTest, TextIsHashedWithItsLengthSoSplitsDoNotCollide) {
    // Both hashers receive the same characters in total, "ab", split in different places.
    StateHasher ab, a_b;
    ab.Add("ab");
    ab.Add("");
    a_b.Add("a");
    a_b.Add("b");
    EXPECT_NE(ab.value(), a_b.value());
}

TEST(StateHashTest, ContributorsRunByNameWhateverTheRegistrationOrderAndEndWithTheirConnection) {
    auto run = [](const std::vector<std::string>& order) {
        testing::TestRuntime rt;
        // Keeps the contributors registered until Compute has run. Being declared after the
        // runtime, the connections also end before it.
        std::vector<Connection> connections;
        for (const auto& name : order) {
            connections.push_back(StateHash::Register(
                name, [name](StateHasher& h) { h.Add(static_cast<int64_t>(name.size())); }));
        }
        return StateHash::Compute();
    };
    EXPECT_EQ(run({"bodies", "settings"}), run({"settings", "bodies"}));
    EXPECT_NE(run({"bodies", "settings"}), run({"bodies"}));
    EXPECT_NE(run({"bodies"}), run({"items"})) << "the name is part of the hash";

    testing::TestRuntime rt;
    uint64_t empty = StateHash::Compute();
    {
        Connection c = StateHash::Register("tally", [](StateHasher& h) { h.Add(int64_t{3}); });
        EXPECT_NE(StateHash::Compute(), empty);
    }
    EXPECT_EQ(StateHash::Compute(), empty) << "the contributor ended with its connection";
}

TEST(StateHashTest, AConnectionOutlivingItsRuntimeEndsQuietly) {
    Connection c;
    {
        testing::TestRuntime rt;
        c = StateHash::Register("late", [](StateHasher&) {});
    }
    // The runtime that held the registration is already gone here, so the connection must cope
    // with having nothing left to remove.
    c.Disconnect();
    testing::TestRuntime fresh;
    EXPECT_EQ(StateHash::Hex(StateHash::Compute()).size(), 16u);
    // Short values are padded with zeros to 16 digits, the width of 64 bits.
    EXPECT_EQ(StateHash::Hex(0xabc), "0000000000000abc");
}

}  // namespace
}  // namespace engine
