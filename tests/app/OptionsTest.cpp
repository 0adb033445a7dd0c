/*
 * Checks how command line words become an Options value, and how mistakes become entries in its
 * errors list. Parse does not stop the program on bad input: the caller reads errors, which is
 * empty for a good line and holds one single-line text for each faulty line tried here. The
 * remaining tests cover the check of the screenshot folder, which does look at the disk, and the
 * usage text.
 */
#include "app/Options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/testing/ScratchFolder.h"

namespace {

TEST(OptionsTest, ParsesTheCommandLine) {
    auto o = app::Options::Parse({"--headless", "--scene", "LiquidLab", "--frames", "12",
                                  "--screenshot", "out/a.PNG", "--profile"});
    EXPECT_TRUE(o.errors.empty());
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scene, "LiquidLab");
    EXPECT_EQ(o.frames, 12);
    // The PNG ending is accepted in upper case too, and the path is kept just as it was typed.
    EXPECT_EQ(o.screenshot, "out/a.PNG");
    EXPECT_TRUE(o.profile);
    EXPECT_EQ(app::Options::Parse({"--demo", "liquid"}).demoName, "liquid");
    // Ten million is the largest count accepted; the table of bad input below has 10000001
    // refused.
    EXPECT_EQ(app::Options::Parse({"--frames", "10000000"}).frames, 10'000'000);
    auto shaped = app::Options::Parse({"--size", "1280x720", "--open-menu", "drink"});
    EXPECT_TRUE(shaped.errors.empty());
    EXPECT_EQ(shaped.width, 1280);
    EXPECT_EQ(shaped.height, 720);
    EXPECT_EQ(shaped.openMenu, "drink");
}

TEST(OptionsTest, BadInputGetsOneLineNamingWhatIsWrong) {
    // One faulty command line, and a piece of text its error must hold: either the bad value in
    // quotes or the rule it broke.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // Some rows sit close to valid input. 12abc starts with a number but has a tail, and the long
    // row of nines fits no 64-bit integer, so it must be reported as typed and not wrap round.
    // out/png ends in the right letters but has no dot before them. 0x720 is not a hex number
    // here: it reads as width 0 and height 720, so the range refuses it.
    const Case cases[] = {
        {{"--frames", "0"}, "from 1 to"},
        {{"--frames", "-3"}, "'-3'"},
        {{"--frames", "x"}, "'x'"},
        {{"--frames", "12abc"}, "'12abc'"},
        {{"--frames", "10000001"}, "from 1 to 10000000"},
        {{"--frames", "99999999999999999999999"}, "'99999999999999999999999'"},
        {{"--frames"}, "needs a value"},
        {{"--screenshot", "shot.jpg"}, "PNG"},
        {{"--screenshot", "out/png"}, "PNG"},
        {{"--screenshot"}, "needs a value"},
        {{"--bogus"}, "'--bogus'"},
        {{"--size", "1280"}, "'1280'"},
        {{"--size", "1280x"}, "WIDTHxHEIGHT"},
        {{"--size", "0x720"}, "from 64 to"},
        {{"--size", "-5x720"}, "'-5x720'"},
        {{"--size", "99999x720"}, "'99999x720'"},
        {{"--size", "720x1280x3"}, "'720x1280x3'"},
        {{"--size"}, "needs a value"},
        {{"--open-menu", "buffet"}, "normal or drink"},
        {{"--open-menu"}, "needs a value"},
        {{"--record"}, "needs a value"},
        {{"--replay"}, "needs a value"},
        {{"--record", "a.jsonl", "--demo"}, "--record cannot go with --demo"},
        {{"--autoplay", "party"}, "normal, drink, buffet or redar"},
        {{"--autoplay"}, "needs a value"},
        {{"--autoplay-shots", "out"}, "--autoplay-shots needs --autoplay"},
    };
    for (const auto& c : cases) {
        auto o = app::Options::Parse(c.args);
        // This is an ASSERT because errors[0] is read next and would not exist in an empty list.
        // The exact count also shows that one mistake is not reported twice.
        ASSERT_EQ(o.errors.size(), 1u) << c.args[0];
        EXPECT_NE(o.errors[0].find(c.says), std::string::npos) << o.errors[0];
        EXPECT_EQ(o.errors[0].find('\n'), std::string::npos);
    }
}

TEST(OptionsTest, AReplayIsHeadlessAndRefusesWhatItsRecordingSets) {
    auto replay = app::Options::Parse({"--replay", "a.jsonl", "--profile"});
    EXPECT_TRUE(replay.errors.empty());
    EXPECT_TRUE(replay.headless) << "a replay needs no display";
    EXPECT_EQ(replay.replay, "a.jsonl");
    auto record = app::Options::Parse({"--scene", "LiquidLab", "--record", "a.jsonl"});
    EXPECT_TRUE(record.errors.empty());
    EXPECT_FALSE(record.headless) << "recording works with a window";
    EXPECT_EQ(record.record, "a.jsonl");

    // Each row is an option, with its value where one is given; the first word is what the error
    // has to name.
    const std::vector<std::string> clashing[] = {
        {"--scene", "Home"}, {"--size", "640x480"},     {"--frames", "5"},
        {"--look", "Toon"},  {"--open-menu", "normal"}, {"--record", "b.jsonl"},
        {"--demo"},          {"--autoplay", "drink"},
    };
    for (const auto& extra : clashing) {
        std::vector<std::string> args = {"--replay", "a.jsonl"};
        // The clashing option goes behind the replay pair, for example --replay a.jsonl --scene
        // Home.
        args.insert(args.end(), extra.begin(), extra.end());
        auto o = app::Options::Parse(args);
        ASSERT_EQ(o.errors.size(), 1u) << extra[0];
        EXPECT_NE(o.errors[0].find(extra[0] + " cannot go with --replay"), std::string::npos)
            << o.errors[0];
    }
}

TEST(OptionsTest, AScreenshotFolderThatCannotTakeTheFileIsNamedWithTheReason) {
    engine::testing::ScratchFolder folder("mixsip-options");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // checks run.
    std::ofstream(folder / "file.txt") << "not a folder";
    // The mode 0500 set next lets the owner list and enter this folder but not create files in it.
    std::filesystem::create_directories(folder / "locked");
    ::chmod((folder / "locked").c_str(), 0500);

    // An empty text means no problem. shot.png does not exist yet, and need not: the question is
    // about its folder.
    EXPECT_EQ(app::Options::ScreenshotFolderProblem((folder / "shot.png").string()), "");
    EXPECT_NE(app::Options::ScreenshotFolderProblem((folder / "missing" / "shot.png").string())
                  .find("does not exist"),
              std::string::npos);
    // The parent exists but is a plain file, so the reason must differ from the one for a missing
    // folder.
    EXPECT_NE(app::Options::ScreenshotFolderProblem((folder / "file.txt" / "shot.png").string())
                  .find("is not a folder"),
              std::string::npos);
    // The superuser may write anywhere; the check follows what the process may do.
    if (::geteuid() != 0) {
        EXPECT_NE(app::Options::ScreenshotFolderProblem((folder / "locked" / "shot.png").string())
                      .find("not writable"),
                  std::string::npos);
    }
    ::chmod((folder / "locked").c_str(), 0700);
}

TEST(OptionsTest, UsageNamesTheScenesTheDemosAndTheDataFolderVariable) {
    // The caller supplies the names. Each list is joined with a comma and a space in the order
    // given, so the scenes have to show up as "LiquidLab, Home".
    std::string usage = app::Options::Usage({"LiquidLab", "Home"}, {"tasks", "liquid"});
    for (const char* word : {"LiquidLab, Home", "tasks, liquid", "MIXSIP_DATA_DIR",
                             "MIXSIP_CONTENT_DIR", "--profile", "--size", "--open-menu", "--record",
                             "--replay", "implies --headless", "state hash: <hex>"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
}

}  // namespace
