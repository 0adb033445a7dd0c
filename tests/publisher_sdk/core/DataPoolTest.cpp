/*
 * Runs the SDK's stored data through a real file in a temporary folder and checks what a later
 * launch gets back. Values enter the pool as JSON texts, SaveData writes them out as one JSON
 * object, and a new pool instance reads that file. A launch is imitated by dropping the pool
 * together with the player values cached on top of it. Player counters, the device id and the
 * retention check are tested as users of this store. The folder has to be set and its path cached
 * before the pool is first used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/testing/TestRuntime.h"
#include "platform/play_services/PlayServices.h"
#include "publisher_sdk/core/RetentionCheckService.h"
#include "publisher_sdk/core/WaitInit.h"
#include "publisher_sdk/core/ZAction.h"
#include "publisher_sdk/core/ZDataPool.h"
#include "publisher_sdk/core/ZDeviceInfoRepo.h"
#include "publisher_sdk/core/ZFile.h"
#include "publisher_sdk/core/ZGameObj.h"
#include "publisher_sdk/core/ZInitState.h"
#include "publisher_sdk/core/ZPlayerInfoRepo.h"

namespace {

namespace fs = std::filesystem;
using publisher_sdk::AdType;
using publisher_sdk::ZDataPool;
using publisher_sdk::ZPlayerInfoRepo;

class DataPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run side by side in separate processes out
        // of each other's files.
        folder_ = fs::temp_directory_path() /
                  ("zorvan-data-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown may have left under the same name.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        ::setenv("MIXSIP_DATA_DIR", folder_.c_str(), 1);
        // The path is cached, so it has to be read again after the variable changes; otherwise the
        // pool would go on using the previous test's folder.
        publisher_sdk::ZFile::CachePersistentDataPath();
        platform::PlayServices::Get().Reset();
        publisher_sdk::ZAction::ActionQueue().Clear();
        // Drops instances left by an earlier test without saving, so that their values do not land
        // in this test's folder.
        Relaunch(false);
    }
    void TearDown() override {
        ZDataPool::ResetInstanceForTesting();
        ZPlayerInfoRepo::ResetCachesForTesting();
        publisher_sdk::ZAction::ActionQueue().Clear();
        publisher_sdk::ZInitState::Set(publisher_sdk::ExecState::NotStarted);
        fs::remove_all(folder_);
    }
    /// Ends this run (saving when asked) and starts the next one from the file.
    void Relaunch(bool save = true) {
        // Saving has to come before the reset, which discards the values in memory. With save set
        // to false, the next instance sees only what is already in the file.
        if (save) ZDataPool::Instance().SaveData();
        ZDataPool::ResetInstanceForTesting();
        ZPlayerInfoRepo::ResetCachesForTesting();
    }
    fs::path DataFile() const { return folder_ / "data" / "Sdk" / "Data.txt"; }
    std::string FileText() const {
        std::ifstream in(DataFile());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void WriteFile(const std::string& text) {
        fs::create_directories(DataFile().parent_path());
        // The stream is a temporary that is closed at the end of the statement, so the text is on
        // disk before a pool reads it.
        std::ofstream(DataFile()) << text;
    }

    engine::testing::TestRuntime rt_;
    fs::path folder_;
};

TEST_F(DataPoolTest, FileHoldsJsonTextsAndReadsBackExactly) {
    auto& pool = ZDataPool::Instance();
    pool.Save("count", 5);
    pool.Save<std::string>("name", "mix \"sip\"");
    pool.Save("list", std::vector<int>{1, 2});
    ASSERT_TRUE(pool.SaveData());
    // Each value is turned into JSON text and then stored as a JSON string, so text is escaped
    // twice: mix "sip" first becomes "mix \"sip\"", and those quotes and backslashes are escaped
    // again. The keys come out sorted, not in the order they were saved.
    EXPECT_EQ(FileText(), R"({"count":"5","list":"[1,2]","name":"\"mix \\\"sip\\\"\""})");
    const std::string written = FileText();
    Relaunch(false);
    auto& again = ZDataPool::Instance();
    EXPECT_EQ(again.GetOrDefault("count", 0), 5);
    EXPECT_EQ(again.GetOrDefault<std::string>("name", ""), "mix \"sip\"");
    // Saving after a load and typed reads must give the same bytes, so reading does not rewrite
    // the stored texts.
    again.SaveData();
    EXPECT_EQ(FileText(), written);
}

TEST_F(DataPoolTest, NullMembersAreDroppedOnLoad) {
    WriteFile(R"({"kept":"1","gone":null})");
    Relaunch(false);
    EXPECT_TRUE(ZDataPool::Instance().HasKey("kept"));
    EXPECT_FALSE(ZDataPool::Instance().HasKey("gone"));
}

TEST_F(DataPoolTest, UnreadableFileGivesEmptyPoolALogLineAndTheNextSaveIsValid) {
    // An object cut off in the middle, plain text, and valid JSON that is not an object are all
    // treated alike. The first holds a complete member "a", which must not survive as a partial
    // load.
    for (const std::string bad : {R"({"a":"1","b":)", "not json at all", "[1,2]"}) {
        WriteFile(bad);
        engine::LogCapture log;
        // The file is read when the next instance is created, so the reset comes after the file is
        // written and after the log capture begins.
        ZDataPool::ResetInstanceForTesting();
        auto& pool = ZDataPool::Instance();
        EXPECT_FALSE(pool.HasKey("a")) << bad;
        EXPECT_TRUE(log.Contains("data file is not a JSON object")) << bad;
        pool.Save("fresh", 1);
        ASSERT_TRUE(pool.SaveData());
        EXPECT_EQ(FileText(), R"({"fresh":"1"})");
        // The unreadable content is kept aside, not lost.
        std::ifstream aside(DataFile().string() + ".bad");
        std::stringstream s;
        s << aside.rdbuf();
        EXPECT_EQ(s.str(), bad);
    }
}

TEST_F(DataPoolTest, UnreadableStoredValueGivesTheDefaultAndStaysStored) {
    WriteFile(R"({"level":"\"five\""})");
    Relaunch(false);
    engine::LogCapture log;
    auto& pool = ZDataPool::Instance();
    EXPECT_EQ(pool.GetOrDefault("level", 7), 7);
    // GetOrDefault falls back to the caller's 7, but Compute gives 0. Had the callback's result
    // been used with v as 0, it would have been 1. The text that could not be read as an int stays
    // in the pool unchanged.
    EXPECT_EQ(pool.Compute<int>("level", [](bool, int v) { return v + 1; }), 0);
    EXPECT_EQ(pool.StoredText("level"), "\"five\"");
    EXPECT_TRUE(log.Contains("unreadable"));
}

TEST_F(DataPoolTest, PauseWithoutAFileStoresTheDefaultsThatWereRead) {
    // Reading a missing value also puts its default into the pool, though not yet on disk. The
    // pause then writes those zeros out, which is why both keys appear in the file without ever
    // being set.
    EXPECT_EQ(ZPlayerInfoRepo::MaxPassedLevel(), 0);
    EXPECT_EQ(ZPlayerInfoRepo::Ad::AdCountOf(AdType::Banner), 0);
    EXPECT_FALSE(fs::exists(DataFile()));
    publisher_sdk::ZGameObj::Instance();
    rt_.runtime().SendPause(true);
    ASSERT_TRUE(fs::exists(DataFile()));
    const std::string text = FileText();
    EXPECT_NE(text.find(R"("Analytic_SDK_Data_Max_Level":"0")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Analytic_SDK_Data_Banner_Ad_Count":"0")"), std::string::npos) << text;
}

TEST_F(DataPoolTest, SessionCountGoesUpOncePerLaunch) {
    EXPECT_EQ(ZPlayerInfoRepo::SessionId(), 1);
    // A second read in the same launch must not count again. Only the relaunch, which saves 1 and
    // drops the cache, leads to 2.
    EXPECT_EQ(ZPlayerInfoRepo::SessionId(), 1);
    Relaunch();
    EXPECT_EQ(ZPlayerInfoRepo::SessionId(), 2);
    Relaunch();
    EXPECT_EQ(ZPlayerInfoRepo::SessionId(), 3);
}

TEST_F(DataPoolTest, PlayerCountersFollowTheirRules) {
    ZPlayerInfoRepo::SetMaxPassedLevel(5);
    // A lower level does not replace a higher one, so 5 stays.
    ZPlayerInfoRepo::SetMaxPassedLevel(3);
    EXPECT_EQ(ZPlayerInfoRepo::MaxPassedLevel(), 5);

    EXPECT_EQ(ZPlayerInfoRepo::Ad::IncrementAdCount(AdType::Interstitial), 1);
    EXPECT_EQ(ZDataPool::Instance().StoredText("Analytic_SDK_Data_Interstitial_Ad_Count"), "1");
    EXPECT_EQ(ZPlayerInfoRepo::Ad::AdCountOf(AdType::Interstitial), 1);

    // Purchases add up to 2.5 + 1.0 = 3.5 in two steps, while the maximum keeps the larger single
    // amount, 2.5.
    ZPlayerInfoRepo::InApp::Update(2.5, "EUR");
    ZPlayerInfoRepo::InApp::Update(1.0, "EUR");
    auto ltv = ZPlayerInfoRepo::InApp::InAppLtv();
    EXPECT_DOUBLE_EQ(ltv.total, 3.5);
    EXPECT_DOUBLE_EQ(ltv.max, 2.5);
    EXPECT_EQ(ltv.count, 2);

    // Counting an ad above did not create any ad revenue, so this value is still empty.
    EXPECT_FALSE(ZPlayerInfoRepo::Ad::AdLtv());
    ZPlayerInfoRepo::SelfDefine::SetProperty("advertisingId", "abc");
    EXPECT_EQ(ZPlayerInfoRepo::SelfDefine::Properties()["advertisingId"], "abc");
}

TEST_F(DataPoolTest, DeviceWithoutPlatformIdsGetsAStableFortyHexDigitId) {
    publisher_sdk::ZDeviceInfoRepo::Init();
    const std::string id = publisher_sdk::ZDeviceInfoRepo::Get().DeviceId;
    EXPECT_EQ(id.size(), 40u);
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    })) << id;
    // The launch is saved and started again, and the second Init has to arrive at the same id.
    Relaunch();
    publisher_sdk::ZDeviceInfoRepo::Init();
    EXPECT_EQ(publisher_sdk::ZDeviceInfoRepo::Get().DeviceId, id);
    EXPECT_FALSE(publisher_sdk::ZDeviceInfoRepo::Get().DeviceOs.empty());
}

TEST_F(DataPoolTest, PlatformIdWinsOverTheDigestInLowerCase) {
    platform::PlayServices::Get().SetAdvertisingId("AD-ID-1");
    publisher_sdk::ZDeviceInfoRepo::Init();
    EXPECT_EQ(publisher_sdk::ZDeviceInfoRepo::Get().DeviceId, "ad-id-1");
}

TEST_F(DataPoolTest, RetentionMessageOnFirstLaunchAndOnLaterDaysOnly) {
    std::vector<int> sent;
    publisher_sdk::RetentionCheckService::SetSender([&](int r) { sent.push_back(r); });
    // The check is queued as an action that waits for start-up, so without this state CanInvoke
    // would be false below.
    publisher_sdk::ZInitState::Set(publisher_sdk::ExecState::Succeed);
    auto launch = [&] {
        ZPlayerInfoRepo::Init();
        publisher_sdk::RetentionCheckService::Init();
        // No pump runs here. Clear hands back the actions it removes, and they are invoked
        // directly on this thread, which keeps the order of messages fixed.
        for (auto& action : publisher_sdk::ZAction::ActionQueue().Clear()) {
            ASSERT_TRUE(action->CanInvoke());
            action->Invoke();
        }
        Relaunch();
    };
    // Days are counted by date and not in blocks of 24 hours. The first launch sends 0, the one on
    // the same evening sends nothing, and the third sends 2 although only 47 hours have passed
    // since the first.
    rt_.wallClock().SetUtc(2026, 3, 1, 9);
    launch();
    rt_.wallClock().SetUtc(2026, 3, 1, 20);
    launch();
    rt_.wallClock().SetUtc(2026, 3, 3, 8);
    launch();
    EXPECT_EQ(sent, (std::vector<int>{0, 2}));
    // The sender holds a reference to the local vector, so it has to be removed before the test
    // returns.
    publisher_sdk::RetentionCheckService::SetSender({});
}

TEST(ZFile, RefusesNamesThatLeaveTheDataFolder) {
    engine::LogCapture log;
    // Covers a climb to the parent, an absolute path, a climb hidden behind a valid first folder,
    // and an empty name. Each gives no path, and Save reports failure.
    for (const char* name : {"../outside", "/etc/passwd", "Sdk/../../x", ""}) {
        publisher_sdk::ZFile file(name);
        EXPECT_FALSE(file.FullPath()) << name;
        EXPECT_FALSE(file.Save("x")) << name;
    }
}

}  // namespace
