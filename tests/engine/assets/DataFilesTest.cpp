/*
 * Checks how data files are read from below the content root as text or JSON. The fixture writes a
 * few files to a scratch folder and makes it the root, then the tests read by relative path.
 * ReadText and ReadJson answer a bad path or file with a fallback and a log line, while Json gives
 * a shared, cached document or null.
 */
#include "engine/assets/DataFiles.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/testing/ScratchFolder.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

class DataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(content / "data");
        testing::ScratchFolder::Write(content / "data/recipes.json", R"({"recipes": [1, 2]})");
        // Cut off in the middle of the array, so the file exists but does not parse.
        testing::ScratchFolder::Write(content / "data/broken.json", R"({"recipes": [1, )");
        testing::ScratchFolder::Write(content / "data/hint.txt", "Shake well\n");
        // Members are built before SetUp runs, so there is already a runtime to hold the content
        // root.
        Application::SetContentRoot(content.Path());
    }

    // Declared first and so destroyed last: the files stay on disk until the runtime is gone.
    testing::ScratchFolder content{"mixsip-content"};
    testing::TestRuntime rt;
    LogCapture log;
};

TEST_F(DataFilesTest, ReadsTextAndJsonRelativeToTheContentRoot) {
    EXPECT_EQ(DataFiles::ReadText("data/hint.txt"), "Shake well\n");
    EXPECT_EQ(DataFiles::ReadJson("data/recipes.json")["recipes"].size(), 2u);
    EXPECT_TRUE(DataFiles::Exists("data/hint.txt"));
    EXPECT_FALSE(DataFiles::Exists("data/none.txt"));
    // Asking whether a missing file exists is not an error and logs nothing.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataFilesTest, BadFilesAndPathsGiveTheFallbackWithALogLine) {
    struct Case {
        std::string path;
        std::string logged;
    };
    // Names a file that does exist below the root, so it is refused for the form of the path and
    // not for being missing.
    const std::string outside = (content.Path() / "data/hint.txt").string();
    // "data" is a folder and counts as not found. In "data/../../secret.json" the first ".." only
    // returns to the root and the second one leaves it.
    for (const Case& c : {
             Case{"data/missing.json", "Data file 'data/missing.json' not found"},
             Case{"data/broken.json", "'data/broken.json' is not valid JSON"},
             Case{"data", "Data file 'data' not found"},
             Case{"../secret.json", "is outside the content root"},
             Case{"data/../../secret.json", "is outside the content root"},
             Case{outside, "must be a path relative to the content root"},
             Case{"", "must be a path relative to the content root"},
         }) {
        SCOPED_TRACE(c.path);
        // Without this, a line from an earlier case could satisfy the check for a later one.
        log.Clear();
        EXPECT_EQ(DataFiles::ReadJson(c.path, {{"default", true}}),
                  nlohmann::json({{"default", true}}));
        EXPECT_TRUE(log.Contains(c.logged));
    }
    EXPECT_EQ(DataFiles::ReadText("data/missing.txt", "none"), "none");
    // With no fallback given, the result is an empty object, not a JSON null.
    EXPECT_EQ(DataFiles::ReadJson("data/missing.json"), nlohmann::json::object());
}

TEST_F(DataFilesTest, PathsThatStayInsideTheRootAfterDotsAreAllowed) {
    // "data/.." cancels out, so the path is judged by where it ends and not by whether it has
    // dots.
    EXPECT_EQ(DataFiles::ReadText("data/../data/./hint.txt"), "Shake well\n");
}

TEST_F(DataFilesTest, WithoutAContentRootNothingIsReadAndTheCauseIsLogged) {
    Application::SetContentRoot({});
    EXPECT_EQ(DataFiles::ReadText("data/hint.txt", "fallback"), "fallback");
    EXPECT_TRUE(log.Contains("no content root is set"));
}

TEST_F(DataFilesTest, JsonIsParsedOncePerRuntimeAndFailuresAreRetried) {
    auto first = DataFiles::Json("data/recipes.json");
    ASSERT_NE(first, nullptr);
    testing::ScratchFolder::Write(content / "data/recipes.json", R"({"recipes": []})");
    // The file has changed on disk, but the same pointer comes back: a parsed document is kept for
    // the life of the runtime.
    EXPECT_EQ(DataFiles::Json("data/recipes.json"), first);

    EXPECT_EQ(DataFiles::Json("data/late.json"), nullptr);
    testing::ScratchFolder::Write(content / "data/late.json", R"([3])");
    // The earlier null was not kept, so a file that turns up later is read.
    ASSERT_NE(DataFiles::Json("data/late.json"), nullptr);
    EXPECT_EQ(DataFiles::Json("data/late.json")->at(0), 3);
}

}  // namespace
}  // namespace engine
