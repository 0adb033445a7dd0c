/*
 * Pins the order in which the content folder is searched for: a folder named by the environment
 * value, then bin/content, then the installed share folder. The fixture builds small trees in a
 * scratch folder and passes the environment value as a plain string, so no real variable is
 * touched. The answer is either a root or an error text with an empty root.
 */
#include "app/ContentRoot.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/testing/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// The build tree has bin/content; an installed program has bin/../share/mixsip/content.
class ContentRootTest : public ::testing::Test {
protected:
    ContentRootTest() { fs::create_directories(bin); }
    // Must stay above bin: members are built in declaration order, and bin's initialiser joins
    // onto this folder.
    engine::testing::ScratchFolder folder{"mixsip-content"};
    fs::path bin = folder / "bin";
};

TEST_F(ContentRootTest, TheBuildTreesFolderNextToTheProgramComesBeforeTheInstalledOne) {
    fs::create_directories(folder / "share" / "mixsip" / "content");
    EXPECT_EQ(app::FindContentRoot("", bin).root, (folder / "share/mixsip/content"));
    // The installed folder is still there, so the changed answer can only come from the search
    // order.
    fs::create_directories(bin / "content");
    EXPECT_EQ(app::FindContentRoot("", bin).root, bin / "content");
}

TEST_F(ContentRootTest, TheEnvironmentWinsAndANamedFolderThatIsMissingIsAnError) {
    fs::create_directories(bin / "content");
    fs::create_directories(folder / "mine");
    EXPECT_EQ(app::FindContentRoot((folder / "mine").string(), bin).root, folder / "mine");

    auto missing = app::FindContentRoot((folder / "nowhere").string(), bin);
    // bin/content exists here, so the empty root means a usable folder was passed over on purpose.
    EXPECT_TRUE(missing.root.empty()) << "no quiet fall-back to another copy";
    EXPECT_NE(missing.error.find("MIXSIP_CONTENT_DIR"), std::string::npos);
}

TEST_F(ContentRootTest, NothingFoundIsOneLineNamingWhereItLooked) {
    auto none = app::FindContentRoot("", bin);
    EXPECT_TRUE(none.root.empty());
    EXPECT_NE(none.error.find((bin / "content").string()), std::string::npos) << none.error;
    EXPECT_NE(none.error.find("share/mixsip/content"), std::string::npos) << none.error;
    EXPECT_EQ(none.error.find('\n'), std::string::npos);
}

TEST(ExecutableFolderTest, IsTheFolderOfTheRunningProgram) {
    fs::path folder = app::ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(folder.is_absolute());
}

}  // namespace
