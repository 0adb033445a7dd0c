/*
 * Checks what the data pool writes to disk, what it gives back after a restart, and the player,
 * device and retention records built on top of it. Tests store through the pool or a repository,
 * then relaunch with a new runtime, so whatever survives must have come through the file. Values
 * are held as JSON texts inside a JSON object, which is why the expected files show quoted numbers
 * and doubly escaped strings. The last test covers file names that would lead out of the data
 * folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/ScratchFolder.h"
#include "engine/testing/TestRuntime.h"
#include "platform/play_services/PlayServices.h"
#include "publisher_sdk/core/actions/WaitInit.h"
#include "publisher_sdk/core/actions/ZAction.h"
#include "publisher_sdk/core/data/RetentionCheckService.h"
#include "publisher_sdk/core/data/ZDataPool.h"
#include "publisher_sdk/core/data/ZDeviceInfoRepo.h"
#include "publisher_sdk/core/data/ZFile.h"
#include "publisher_sdk/core/data/ZPlayerInfoRepo.h"
#include "publisher_sdk/core/host/ZGameObj.h"
#include "publisher_sdk/core/host/ZInitState.h"
#include "tests/publisher_sdk/core/ScratchDataFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::ScratchFolder;
using publisher_sdk::AdType;
using publisher_sdk::ZDataPool;
using publisher_sdk::ZPlayerInfoRepo;

class DataPoolTest : public ::testing::Test {
protected:
    /// Ends this run (saving when asked) and starts the next one from the file: a new runtime
    /// shares nothing with the last one but the disk.
    void Relaunch(bool save = true) {
        // Pass false after writing the file by hand, because this save would replace it with the
        // old pool.
        if (save) ZDataPool::Instance().SaveData();
        // Without this reset the new runtime would be built while the old one still existed, since
        // the assignment destroys the old one last.
        rt_.reset();
        rt_ = std::make_unique<engine::testing::TestRuntime>();
    }
    fs::path DataFile() const { return data_.DataFile(); }
    std::string FileText() const { return ScratchFolder::Read(DataFile()); }
    void WriteFile(const std::string& text) {
        fs::create_directories(DataFile().parent_path());
        ScratchFolder::Write(DataFile(), text);
    }

    // Declared before rt_, so the scratch folder is ready when the first runtime starts and
    // outlives the last one.
    publisher_sdk::testing::ScratchDataFolder data_;
    std::unique_ptr<engine::testing::TestRuntime> rt_ =
        std::make_unique<engine::testing::TestRuntime>();
};

TEST_F(DataPoolTest, FileHoldsJsonTextsAndReadsBackExactly) {
    auto& pool = ZDataPool::Instance();
    pool.Save("count", 5);
    pool.Save<std::string>("name", "mix \"sip\"");
    pool.Save("list", std::vector<int>{1, 2});
    ASSERT_TRUE(pool.SaveData());
    // Strings are escaped twice, once as a JSON text and once as a member of the file. Keys come
    // out in sorted order, "list" before "name", although "name" was stored first.
    EXPECT_EQ(FileText(), R"({"count":"5","list":"[1,2]","name":"\"mix \\\"sip\\\"\""})");
    const std::string written = FileText();
    Relaunch(false);
    auto& again = ZDataPool::Instance();
    EXPECT_EQ(again.GetOrDefault("count", 0), 5);
    EXPECT_EQ(again.GetOrDefault<std::string>("name", ""), "mix \"sip\"");
    // Saving what was just loaded must reproduce the file byte for byte, so values do not gain
    // another layer of quotes with each launch.
    again.SaveData();
    EXPECT_EQ(FileText(), written);
}

// Numbers are kept as values and written only when saving: the file must read as if each had
// been written when it was stored, and read back the same.
TEST_F(DataPoolTest, ValuesKeptUnwrittenSaveAsTheirJsonText) {
    auto& pool = ZDataPool::Instance();
    // The missing key starts from 0, so the three rounds give 1, 2 and 3.
    for (int i = 0; i < 3; ++i) pool.Compute<int>("count", [](bool, int n) { return n + 1; });
    // Too large for 32 bits, so a narrower type anywhere on the way to the file and back would
    // show.
    pool.Save<std::int64_t>("big", 1772600767890);
    pool.Save("ratio", 0.1);
    pool.Save("flag", true);
    pool.Save<std::string>("text", "a\"b");
    EXPECT_EQ(pool.StoredText("count"), "3");
    ASSERT_TRUE(pool.SaveData());
    const std::string written =
        R"({"big":"1772600767890","count":"3","flag":"true","ratio":"0.1","text":"\"a\\\"b\""})";
    EXPECT_EQ(FileText(), written);
    Relaunch(false);
    auto& again = ZDataPool::Instance();
    EXPECT_EQ(again.GetOrDefault("count", 0), 3);
    EXPECT_EQ(again.GetOrDefault<std::int64_t>("big", 0), 1772600767890);
    EXPECT_DOUBLE_EQ(again.GetOrDefault("ratio", 0.0), 0.1);
    // The count now comes from text in the file and must still work as a number: 3 becomes 4.
    EXPECT_EQ(again.Compute<int>("count", [](bool, int n) { return n + 1; }), 4);
}

// Messages read the first login twice each; it is read as a date only when its text changed.
TEST_F(DataPoolTest, FirstLoginDateFollowsItsStoredText) {
    // The clock stands at noon on 4 March. 23:00 on 3 March is just 13 hours earlier yet must
    // count as 1, because retention counts calendar days and not full 24-hour spans.
    rt_->wallClock().SetUtc(2026, 3, 4, 12);
    struct Case {
        const char* stored;
        std::optional<int> retention;
        const char* day;
    };
    // The last case repeats the first, so that a date remembered from before, or a failure
    // remembered from the bad text, cannot pass for a fresh reading.
    for (const Case& c :
         {Case{"2026-03-01 09:00:00+00:00", 3, "2026-03-01"},
          Case{"2026-03-03 23:00:00+00:00", 1, "2026-03-03"}, Case{"not a date", std::nullopt, ""},
          Case{"2026-03-01 09:00:00+00:00", 3, "2026-03-01"}}) {
        engine::LogCapture log;
        ZDataPool::Instance().Save<std::string>("FIRST_DATE", c.stored);
        EXPECT_EQ(ZPlayerInfoRepo::FirstLogInDay(), c.day) << c.stored;
        EXPECT_EQ(ZPlayerInfoRepo::FirstLogInDate().has_value(), c.retention.has_value())
            << c.stored;
        // A bad date gives 0, the same as a first day, so the has_value check above is what tells
        // the two apart.
        EXPECT_EQ(publisher_sdk::RetentionCheckService::Retention(), c.retention.value_or(0))
            << c.stored;
    }
}

TEST_F(DataPoolTest, NullMembersAreDroppedOnLoad) {
    WriteFile(R"({"kept":"1","gone":null})");
    Relaunch(false);
    EXPECT_TRUE(ZDataPool::Instance().HasKey("kept"));
    EXPECT_FALSE(ZDataPool::Instance().HasKey("gone"));
}

TEST_F(DataPoolTest, UnreadableFileGivesEmptyPoolALogLineAndTheNextSaveIsValid) {
    // Three kinds of failure: an object cut off halfway, text that is not JSON, and valid JSON
    // that is an array instead of an object.
    for (const std::string bad : {R"({"a":"1","b":)", "not json at all", "[1,2]"}) {
        WriteFile(bad);
        engine::LogCapture log;
        Relaunch(false);
        auto& pool = ZDataPool::Instance();
        EXPECT_FALSE(pool.HasKey("a")) << bad;
        EXPECT_TRUE(log.Contains("data file is not a JSON object")) << bad;
        pool.Save("fresh", 1);
        ASSERT_TRUE(pool.SaveData());
        EXPECT_EQ(FileText(), R"({"fresh":"1"})");
        // The unreadable content is kept aside, not lost.
        EXPECT_EQ(ScratchFolder::Read(DataFile().string() + ".bad"), bad);
    }
}

TEST_F(DataPoolTest, UnreadableStoredValueGivesTheDefaultAndStaysStored) {
    WriteFile(R"({"level":"\"five\""})");
    Relaunch(false);
    engine::LogCapture log;
    auto& pool = ZDataPool::Instance();
    EXPECT_EQ(pool.GetOrDefault("level", 7), 7);
    // The result 0 shows that the callback's value is not used, since v + 1 starting from 0 would
    // give 1. The stored text stays as it was, so the value is not lost.
    EXPECT_EQ(pool.Compute<int>("level", [](bool, int v) { return v + 1; }), 0);
    EXPECT_EQ(pool.StoredText("level"), "\"five\"");
    EXPECT_TRUE(log.Contains("unreadable"));
}

TEST_F(DataPoolTest, PauseWithoutAFileStoresTheDefaultsThatWereRead) {
    // Reading a value that was never stored puts its default in the pool, which is how these two
    // zeros reach the file.
    EXPECT_EQ(ZPlayerInfoRepo::MaxPassedLevel(), 0);
    EXPECT_EQ(ZPlayerInfoRepo::Ad::AdCountOf(AdType::Banner), 0);
    EXPECT_FALSE(fs::exists(DataFile()));
    publisher_sdk::ZGameObj::Instance();
    // The test makes no SaveData call, so the file has to come from handling the pause.
    rt_->runtime().SendPause(true);
    ASSERT_TRUE(fs::exists(DataFile()));
    const std::string text = FileText();
    EXPECT_NE(text.find(R"("Analytic_SDK_Data_Max_Level":"0")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Analytic_SDK_Data_Banner_Ad_Count":"0")"), std::string::npos) << text;
}

TEST_F(DataPoolTest, SessionCountGoesUpOncePerLaunch) {
    EXPECT_EQ(ZPlayerInfoRepo::SessionId(), 1);
    // Asking again within a launch must not count again; the number moves to 2 only after the
    // relaunch.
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

    // Two purchases add up to 2.5 + 1.0 = 3.5, while max keeps the larger single amount.
    ZPlayerInfoRepo::InApp::Update(2.5, "EUR");
    ZPlayerInfoRepo::InApp::Update(1.0, "EUR");
    auto ltv = ZPlayerInfoRepo::InApp::InAppLtv();
    EXPECT_DOUBLE_EQ(ltv.total, 3.5);
    EXPECT_DOUBLE_EQ(ltv.max, 2.5);
    EXPECT_EQ(ltv.count, 2);

    // Still empty although an interstitial was counted above: counting an ad records no revenue.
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
    // This relaunch saves the pool, and the device must then report the same id as before.
    Relaunch();
    publisher_sdk::ZDeviceInfoRepo::Init();
    EXPECT_EQ(publisher_sdk::ZDeviceInfoRepo::Get().DeviceId, id);
    EXPECT_FALSE(publisher_sdk::ZDeviceInfoRepo::Get().DeviceOs.empty());
}

TEST_F(DataPoolTest, PlatformIdWinsOverTheDigestInLowerCase) {
    // Set before Init, which is where the id is chosen. The result is in lower case although the
    // platform gave capitals.
    platform::PlayServices::Get().SetAdvertisingId("AD-ID-1");
    publisher_sdk::ZDeviceInfoRepo::Init();
    EXPECT_EQ(publisher_sdk::ZDeviceInfoRepo::Get().DeviceId, "ad-id-1");
}

TEST_F(DataPoolTest, RetentionMessageOnFirstLaunchAndOnLaterDaysOnly) {
    std::vector<int> sent;
    // Plays one launch: the clock, the sender and the init state are set again because the new
    // runtime starts without them. The queued actions are then run by hand, and Relaunch saves the
    // first login for the next call.
    auto launch = [&](int year, int month, int day, int hour) {
        rt_->wallClock().SetUtc(year, month, day, hour);
        publisher_sdk::RetentionCheckService::SetSender([&](int r) { sent.push_back(r); });
        publisher_sdk::ZInitState::Set(publisher_sdk::ExecState::Succeed);
        ZPlayerInfoRepo::Init();
        publisher_sdk::RetentionCheckService::Init();
        for (auto& action : publisher_sdk::ZAction::ActionQueue().Clear()) {
            // A failed ASSERT here leaves just the lambda, so the remaining launches would still
            // run.
            ASSERT_TRUE(action->CanInvoke());
            action->Invoke();
        }
        Relaunch();
    };
    launch(2026, 3, 1, 9);
    launch(2026, 3, 1, 20);
    launch(2026, 3, 3, 8);
    // The first launch sends 0, the second falls on the same day and sends nothing, and 3 March is
    // two days after the first login.
    EXPECT_EQ(sent, (std::vector<int>{0, 2}));
}

TEST(ZFile, RefusesNamesThatLeaveTheDataFolder) {
    engine::testing::TestRuntime rt;
    engine::LogCapture log;
    // "Sdk/../../x" begins inside the folder but steps up twice after going down once, so checking
    // just the start of the name would miss it.
    for (const char* name : {"../outside", "/etc/passwd", "Sdk/../../x", ""}) {
        publisher_sdk::ZFile file(name);
        EXPECT_FALSE(file.FullPath()) << name;
        EXPECT_FALSE(file.Save("x")) << name;
    }
}

}  // namespace
