#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

std::vector<int> Draws() {
    std::vector<int> v;
    for (int i = 0; i < 8; ++i) v.push_back(Random::Range(0, 1 << 30));
    return v;
}

TEST(RandomSeedTest, TheSeedAStreamStartedFromRestartsItInAFreshRuntime) {
    uint32_t seed = 0;
    std::vector<int> first;
    {
        testing::TestRuntime rt;
        // Entropy-seeded on first use, as a session that is being recorded starts.
        first = Draws();
        seed = Random::seed();
    }
    testing::TestRuntime rt;
    Random::InitState(seed);
    EXPECT_EQ(Random::seed(), seed);
    EXPECT_EQ(Draws(), first);
}

}  // namespace
}  // namespace engine
