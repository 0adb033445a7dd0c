// ctest-label: threads
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/Endpoints.h"
#include "engine/testing/ScratchFolder.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

// No EXPECT runs while the values change. The readers only count bad URLs, and the sum is checked
// after they have stopped.
TEST(EndpointsConcurrencyTest, ReadsWhileSettingsChangeSeeOnlyWholeValues) {
    testing::TestRuntime rt;
    testing::ScratchFolder folder;
    const auto file = folder / "endpoints.json";
    testing::ScratchFolder::Write(file, R"({"hosts": {"analytics": "https://file.test"}})");

    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                const std::string url = Endpoints::Url("analytics", "v1");
                // An empty URL is also whole: even rounds choose no file, so with the override
                // cleared there is no host. A mix of two settings would match none of the three
                // strings.
                if (url != "" && url != "https://file.test/v1" &&
                    url != "https://override.test/v1") {
                    ++torn;
                }
            }
        });
    }
    for (int round = 0; round < 300; ++round) {
        Endpoints::SetConfigFile(round % 2 ? file : std::filesystem::path());
        Endpoints::SetOverride("analytics", "https://override.test");
        Endpoints::ClearOverrides();
    }
    // Readers loop until they see this flag, so it must be raised before the joins, which would
    // otherwise wait for ever.
    stop = true;
    for (auto& reader : readers) reader.join();
    Endpoints::SetConfigFile({});
    EXPECT_EQ(torn.load(), 0);
}

}  // namespace
}  // namespace engine
