/*
 * Checks the static Settings calls and where they send their data: to the store of the runtime in
 * force, which is an in-memory one until Settings::Use installs another. The fixture cases rely on
 * a fresh Runtime, while the runtime case nests two of them to show that their stores stay apart.
 * The rest steer Settings::DefaultFile through three environment variables, which
 * ScopedEnvironment sets and puts back, since the environment is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/Settings.h"

namespace engine {
namespace {

// The store belongs to a runtime, so each case starts with a fresh one.
class SettingsFacadeTest : public ::testing::Test {
protected:
    Runtime runtime_;
};

TEST_F(SettingsFacadeTest, WorksInMemoryBeforeAnyStoreIsInstalled) {
    EXPECT_EQ(Settings::GetInt("coins", 3), 3);
    Settings::SetInt("coins", 4);
    Settings::SetFloat("music", 0.5f);
    Settings::SetString("name", "mia");
    EXPECT_EQ(Settings::GetInt("coins"), 4);
    EXPECT_EQ(Settings::GetFloat("music"), 0.5f);
    EXPECT_EQ(Settings::GetString("name"), "mia");
    // The pointer form of the cast gives null for another type, so a wrong store fails the check
    // instead of throwing.
    EXPECT_NE(dynamic_cast<MemorySettingsStore*>(&Settings::Store()), nullptr);
    Settings::Save();
    Settings::DeleteKey("coins");
    EXPECT_FALSE(Settings::HasKey("coins"));
    Settings::DeleteAll();
    EXPECT_FALSE(Settings::HasKey("name"));
}

TEST_F(SettingsFacadeTest, ForwardsToTheInstalledStoreAndHandsBackThePreviousOne) {
    auto first = std::make_unique<MemorySettingsStore>();
    // Taken before the move empties the pointer; the address stays good for as long as the
    // installed store lives.
    SettingsStore* firstAddress = first.get();
    EXPECT_EQ(Settings::Use(std::move(first)), nullptr);
    Settings::SetInt("coins", 1);
    EXPECT_EQ(firstAddress->GetInt("coins"), 1);

    // Holding the returned store keeps it alive, so its old value can still be read after the
    // switch.
    auto previous = Settings::Use(std::make_unique<MemorySettingsStore>());
    EXPECT_EQ(previous.get(), firstAddress);
    EXPECT_FALSE(Settings::HasKey("coins"));
    EXPECT_EQ(previous->GetInt("coins"), 1);
}

// Records when it is destroyed, so a test sees who owns it.
class ProbeStore : public MemorySettingsStore {
public:
    // The flag must outlive the store, because the destructor writes through this reference.
    explicit ProbeStore(bool& destroyed) : destroyed_(destroyed) {}
    ~ProbeStore() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

TEST(SettingsRuntimeTest, AStoreGoesWithItsRuntimeAndANewRuntimeStartsEmpty) {
    bool destroyed = false;
    {
        Runtime first;
        Settings::Use(std::make_unique<ProbeStore>(destroyed));
        Settings::SetInt("coins", 9);
        {
            // While this runtime lives the calls go to it. When the block ends they reach the
            // outer one again, so coins reads 9 and not 1.
            Runtime second;
            EXPECT_FALSE(Settings::HasKey("coins"));
            Settings::SetInt("coins", 1);
        }
        EXPECT_EQ(Settings::GetInt("coins"), 9) << "the inner runtime kept its own";
        EXPECT_FALSE(destroyed);
    }
    EXPECT_TRUE(destroyed);
}

// Sets the variables of one case and restores the real ones afterwards.
class ScopedEnvironment {
public:
    // Names are kept as bare pointers, so pass string literals. Give each name once: restoring
    // runs forwards, and a second entry for a name would have saved the first entry's value as the
    // old one.
    ScopedEnvironment(
        std::initializer_list<std::pair<const char*, std::optional<std::string>>> vars) {
        for (const auto& [name, value] : vars) {
            const char* old = std::getenv(name);
            // Copied into a string, because setenv may invalidate what getenv returned. An unset
            // variable is saved as nullopt, which differs from one set to empty.
            saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
            Set(name, value);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) Set(name, value);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    static void Set(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

struct DefaultFileCase {
    // Becomes part of the test's name, so use letters and digits and keep it unique within the
    // suite.
    const char* name;
    std::optional<std::string> dataDir;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;
    // Keeps test listings to the case's name instead of a dump of its bytes.
    friend void PrintTo(const DefaultFileCase& c, std::ostream* os) { *os << c.name; }
};

class DefaultFileTest : public ::testing::TestWithParam<DefaultFileCase> {};

TEST_P(DefaultFileTest, FollowsTheEnvironment) {
    const auto& c = GetParam();
    ScopedEnvironment env{
        {"MIXSIP_DATA_DIR", c.dataDir}, {"XDG_DATA_HOME", c.xdgDataHome}, {"HOME", c.home}};
    LogCapture quiet;
    EXPECT_EQ(Settings::DefaultFile(), std::filesystem::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultFileTest,
    ::testing::Values(DefaultFileCase{"DataDirWins", "/games/mixsip", "/xdg", "/home/mia",
                                      "/games/mixsip/settings.db"},
                      DefaultFileCase{"EmptyDataDirIsIgnored", "", "/xdg", "/home/mia",
                                      "/xdg/mixsip/settings.db"},
                      DefaultFileCase{"XdgDataHome", std::nullopt, "/xdg", "/home/mia",
                                      "/xdg/mixsip/settings.db"},
                      DefaultFileCase{"RelativeXdgDataHomeIsIgnored", std::nullopt,
                                      "relative/share", "/home/mia",
                                      "/home/mia/.local/share/mixsip/settings.db"},
                      DefaultFileCase{"Home", std::nullopt, std::nullopt, "/home/mia",
                                      "/home/mia/.local/share/mixsip/settings.db"},
                      DefaultFileCase{"NoHomeStaysInTheCurrentFolder", std::nullopt, std::nullopt,
                                      std::nullopt, "./.local/share/mixsip/settings.db"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(SettingsDefaultFileTest, WarnsWhenHomeIsMissing) {
    ScopedEnvironment env{
        {"MIXSIP_DATA_DIR", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}, {"HOME", std::nullopt}};
    LogCapture log;
    Settings::DefaultFile();
    EXPECT_TRUE(log.Contains("HOME"));
}

}  // namespace
}  // namespace engine
