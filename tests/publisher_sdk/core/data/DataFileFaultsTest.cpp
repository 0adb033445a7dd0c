/*
 * Feeds the data pool files it cannot use and values it must not store, then checks the log, the
 * pool and the disk. File tests put the bad file in place first and start a runtime afterwards, so
 * that the pool meets it when it loads. A file that was read but is unusable is copied aside and
 * saving goes on, while one that could not be read at all blocks saving. Bad values are refused at
 * the moment they are stored, which keeps later saves working.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/testing/ScratchFolder.h"
#include "engine/testing/TestRuntime.h"
#include "publisher_sdk/core/data/ZDataPool.h"
#include "publisher_sdk/core/data/ZPlayerInfoRepo.h"
#include "publisher_sdk/core/host/ZGameObj.h"
#include "tests/publisher_sdk/core/ScratchDataFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::ScratchFolder;
using publisher_sdk::ZDataPool;

// A data file that a player's disk, a crash or a hand edit could leave behind: the game must
// start with an empty pool, say so once, and lose nothing it could not read.
class DataFileFaultsTest : public ::testing::Test {
protected:
    // Creates the parent folder too, since a fresh scratch folder may not have it. Call it before
    // building a TestRuntime, so that the pool loads this text.
    void WriteFile(const std::string& text) {
        fs::create_directories(data_.DataFile().parent_path());
        ScratchFolder::Write(data_.DataFile(), text);
    }
    std::string Aside() const { return ScratchFolder::Read(data_.DataFile().string() + ".bad"); }

    publisher_sdk::testing::ScratchDataFolder data_;
};

// Brackets are balanced, so Nested(2) is "[[]]" and depth is the one thing that can make the text
// unacceptable.
std::string Nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

struct DeepCase {
    const char* name;
    std::string file;
    // gtest finds this by argument type and prints the case name instead of a dump of the struct's
    // bytes.
    friend void PrintTo(const DeepCase& c, std::ostream* os) { *os << c.name; }
};

class DeepDataFileTest : public DataFileFaultsTest,
                         public ::testing::WithParamInterface<DeepCase> {};

TEST_P(DeepDataFileTest, IsSetAsideAsUnreadableInsteadOfCrashing) {
    WriteFile(GetParam().file);
    engine::LogCapture log;
    engine::testing::TestRuntime rt;
    auto& pool = ZDataPool::Instance();
    EXPECT_FALSE(pool.HasKey("kept"));
    // Exactly one report is expected; a second would mean that the load was tried or logged again.
    EXPECT_EQ(log.Count("Zorvan: data file"), 1u);
    EXPECT_TRUE(log.Contains("nest"));
    EXPECT_EQ(Aside(), GetParam().file);
    // The next launch is not stuck on it: the next save writes a fresh file.
    pool.Save("fresh", 1);
    // Saving must work here because the old content is already in the ".bad" copy. The new file
    // holds just the new key, with no trace of "kept".
    ASSERT_TRUE(pool.SaveData());
    EXPECT_EQ(ScratchFolder::Read(data_.DataFile()), R"({"fresh":"1"})");
}

// The nesting sits in different places because values are themselves JSON texts inside strings:
// "StoredText" is a shallow document whose string is deep once parsed. "JustPastTheLimit" goes one
// level over, and the test below uses exactly MaxJsonDepth, so together they pin the boundary.
INSTANTIATE_TEST_SUITE_P(
    Files, DeepDataFileTest,
    ::testing::Values(DeepCase{"MemberValue", R"({"kept":"1","deep":)" + Nested(50000) + "}"},
                      DeepCase{"StoredText", R"({"kept":"1","deep":")" + Nested(50000) + R"("})"},
                      DeepCase{"WholeFile", Nested(50000)},
                      DeepCase{"JustPastTheLimit",
                               R"({"kept":"1","deep":")" +
                                   Nested(publisher_sdk::detail::MaxJsonDepth + 1) + R"("})"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(DataFileFaultsTest, NestingWithinTheLimitStillLoads) {
    const std::string value = Nested(publisher_sdk::detail::MaxJsonDepth);
    WriteFile(nlohmann::json{{"kept", "1"}, {"deep", value}}.dump());
    engine::testing::TestRuntime rt;
    EXPECT_TRUE(ZDataPool::Instance().HasKey("kept"));
    EXPECT_EQ(ZDataPool::Instance().StoredText("deep"), value);
}

struct UnreadableCase {
    const char* name;
    /// Makes the data file exist but unreadable; false when that cannot be done here.
    std::function<bool(const fs::path&)> make;
    /// Whether the original is still there, untouched.
    std::function<bool(const fs::path&)> intact;
    friend void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }
};

class UnreadableDataFileTest : public DataFileFaultsTest,
                               public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableDataFileTest, IsReportedKeptAndNeverSavedOver) {
    const fs::path file = data_.DataFile();
    fs::create_directories(file.parent_path());
    // Root can read a file whatever its permission bits say, so there the case cannot be set up
    // and is skipped.
    if (!GetParam().make(file)) GTEST_SKIP() << "permission bits do not stop reads here (root)";
    engine::LogCapture log;
    {
        // The runtime must end inside this block, before the permissions are restored, so that a
        // save during shutdown still meets the unreadable file.
        engine::testing::TestRuntime rt;
        auto& pool = ZDataPool::Instance();
        EXPECT_FALSE(pool.HasKey("level"));
        EXPECT_EQ(log.Count("cannot be read"), 1u);
        pool.Save("level", 3);
        // In the "NoReadPermission" case the file may still be written, so the refusal has to come
        // from the failed read. Saving would replace the player's data with a pool that never held
        // it.
        EXPECT_FALSE(pool.SaveData());
        publisher_sdk::ZGameObj::Instance();
        rt.runtime().Quit();  // the stop relay saves too
    }
    // The intact check has to read the file, so the owner's rights come back first.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(GetParam().intact(file));
}

// The value is a JSON string stored as text, hence the two levels of quotes. The check compares
// the whole text, so a rewritten file would fail it.
const char* const kPrecious = R"({"level":"\"precious\""})";

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableDataFileTest,
    ::testing::Values(
        UnreadableCase{"NoReadPermission",
                       [](const fs::path& file) {
                           ScratchFolder::Write(file, kPrecious);
                           fs::permissions(file, fs::perms::owner_write);
                           return ::access(file.c_str(), R_OK) != 0;
                       },
                       [](const fs::path& file) { return ScratchFolder::Read(file) == kPrecious; }},
        UnreadableCase{"FolderInItsPlace",
                       [](const fs::path& file) {
                           fs::create_directories(file / "inside");
                           return true;
                       },
                       [](const fs::path& file) { return fs::is_directory(file / "inside"); }}),
    [](const auto& tc) { return std::string(tc.param.name); });

// In UTF-8 this last byte opens a three-byte sequence, and nothing follows it.
const std::string kBadText = "caf\xe9";  // Latin-1, not UTF-8

// One way of getting bad text into the pool; refusedKey is the key that must be missing
// afterwards.
struct StoreCase {
    const char* name;
    std::function<void(ZDataPool&)> store;
    std::string refusedKey;
};

TEST_F(DataFileFaultsTest, TextThatIsNotUtf8IsRefusedWhenStoredAndTheRestStillSaves) {
    engine::testing::TestRuntime rt;
    auto& pool = ZDataPool::Instance();
    pool.Save<std::string>("name", "before");
    const std::vector<StoreCase> cases = {
        {"Save key", [](ZDataPool& p) { p.Save(kBadText, 1); }, kBadText},
        {"Save value", [](ZDataPool& p) { p.Save("drink", kBadText); }, "drink"},
        {"GetOrSet key", [](ZDataPool& p) { p.GetOrSet(kBadText, 1); }, kBadText},
        {"GetOrSet value", [](ZDataPool& p) { p.GetOrSet("glass", kBadText); }, "glass"},
        {"Compute key",
         [](ZDataPool& p) { p.Compute<int>(kBadText, [](bool, int n) { return n + 1; }); },
         kBadText},
        {"Compute value",
         [](ZDataPool& p) {
             p.Compute<std::string>("straw", [](bool, const std::string&) { return kBadText; });
         },
         "straw"},
        {"ComputeIfAbsent value",
         [](ZDataPool& p) { p.ComputeIfAbsent("cup", [] { return kBadText; }); }, "cup"},
        {"Property value",
         [](ZDataPool&) {
             // The properties are stored together under one key, so bad text in a single property
             // refuses that whole entry.
             publisher_sdk::ZPlayerInfoRepo::SelfDefine::SetProperty("nick", kBadText);
         },
         "Analytic_SDK_Data_Self_Define_Properties"},
    };
    for (const auto& c : cases) {
        // A new capture for each case ties the count of one to that case alone.
        engine::LogCapture log;
        EXPECT_NO_THROW(c.store(pool)) << c.name;
        EXPECT_EQ(log.Count("not valid UTF-8"), 1u) << c.name;
        EXPECT_FALSE(pool.HasKey(c.refusedKey)) << c.name;
    }
    // A refused update keeps the value that was there.
    pool.Compute<std::string>("name", [](bool, const std::string&) { return kBadText; });
    EXPECT_EQ(pool.GetOrDefault<std::string>("name", ""), "before");

    pool.Save("after", 2);
    ASSERT_TRUE(pool.SaveData());
    const auto saved = nlohmann::json::parse(ScratchFolder::Read(data_.DataFile()));
    // Comparing the whole document shows that the refused stores left nothing behind, and that the
    // text and number stored around them were kept.
    EXPECT_EQ(saved, (nlohmann::json{{"name", "\"before\""}, {"after", "2"}}));
}

TEST_F(DataFileFaultsTest, ValueNestedTooDeepIsRefusedWhenStored) {
    engine::testing::TestRuntime rt;
    nlohmann::json deep = nlohmann::json::array();
    for (int i = 0; i < 50000; ++i) {
        nlohmann::json wrapper = nlohmann::json::array();
        // Moving hands the growing nest to its wrapper; copying it would walk the whole depth on
        // every one of the 50000 rounds.
        wrapper.push_back(std::move(deep));
        deep = std::move(wrapper);
    }
    engine::LogCapture log;
    auto& pool = ZDataPool::Instance();
    EXPECT_FALSE(pool.Save("deep", deep));
    EXPECT_TRUE(log.Contains("nested too deep"));
    EXPECT_FALSE(pool.HasKey("deep"));
    // The refused value is not in the pool, so it cannot make the save fail.
    EXPECT_TRUE(pool.SaveData());
}

}  // namespace
