/*
 * Puts something unusable where the settings file belongs and checks what
 * SqliteSettingsStore::Open makes of it. Damaged files, foreign databases and even a folder are
 * moved aside under a dated name and replaced by a fresh store, whereas a locked file or an
 * unusable path yields a store that lives in memory. The fixture fixes the wall clock so the dated
 * name is known beforehand. Most cases prepare the file, start a LogCapture, open the store, then
 * compare the log and the moved copy.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/settings/SqliteSettingsStore.h"
#include "tests/engine/settings/SettingsTestSupport.h"

namespace engine {
namespace {

using testing::OtherConnection;
using testing::SettingsFolder;

// The fixed seed gives the same bytes on each run, so a failure can be repeated. Each call starts
// the sequence anew, so a shorter result is a prefix of a longer one.
std::string RandomBytes(size_t count) {
    std::mt19937 bytes(7);
    std::string text(count, '\0');
    for (auto& c : text) c = static_cast<char>(bytes());
    return text;
}

class SqliteSettingsRecoveryTest : public ::testing::Test {
protected:
    SqliteSettingsRecoveryTest() {
        // This moment gives the suffix 20260304T050607 in the aside path below. Members are
        // initialised before the constructor body, so the clock already exists here.
        clock->SetUtc(2026, 3, 4, 5, 6, 7);
        // The clock is shared by the process, so the one it replaces is kept and the destructor
        // puts it back for later tests.
        previousClock = WallClock::Use(clock);
    }
    ~SqliteSettingsRecoveryTest() override { WallClock::Use(previousClock); }

    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives no fixed order, so sorting makes the result repeatable.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Counts lines that are errors and also contain the fragment. Other lines are ignored, so a
    // result of 1 doesn't mean the log holds a single line.
    static size_t ErrorsNaming(const LogCapture& log, const std::string& fragment) {
        size_t count = 0;
        for (const auto& line : log.Lines()) {
            if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) {
                ++count;
            }
        }
        return count;
    }

    std::shared_ptr<ManualWallClock> clock = std::make_shared<ManualWallClock>();
    std::shared_ptr<WallClock> previousClock;
    SettingsFolder folder;
    // Built from folder, so it must stay declared after it.
    std::filesystem::path file = folder / "settings.db";
    std::filesystem::path aside = folder / "settings.db.corrupt-20260304T050607";
};

struct DamagedFile {
    const char* name;
    std::string content;
    friend void PrintTo(const DamagedFile& d, std::ostream* os) { *os << d.name; }
};

// The fixture already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class DamagedFileTest : public SqliteSettingsRecoveryTest,
                        public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedFileTest, IsMovedAsideWithOneErrorAndAFreshStoreWorks) {
    SettingsFolder::Write(file, GetParam().content);
    LogCapture log;
    {
        auto store = SqliteSettingsStore::Open(file);
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_FALSE(store->HasKey("anything"));
        store->SetInt("coins", 5);
    }
    // Counts lines of all levels, so an extra warning beside the error fails the case too.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_TRUE(log.Contains(aside.string()));
    // Compared inside EXPECT_TRUE so a mismatch doesn't print kilobytes of binary data.
    EXPECT_TRUE(SettingsFolder::Read(aside) == GetParam().content) << "kept byte for byte";

    // Cleared so that the second open is judged alone: it must find the new database sound, read 5
    // back and log nothing.
    log.Clear();
    EXPECT_EQ(SqliteSettingsStore::Open(file)->GetInt("coins"), 5);
    EXPECT_TRUE(log.Lines().empty());
}

// The explicit length 16 keeps the NUL that ends the SQLite header string. With 4080 bytes after
// it the file is 4096 bytes long, and its start looks like a real database.
INSTANTIATE_TEST_SUITE_P(Contents, DamagedFileTest,
                         ::testing::Values(DamagedFile{"RandomBytes", RandomBytes(8192)},
                                           DamagedFile{"Text", "coins=5\nvolume=0.5\n"},
                                           DamagedFile{"DatabaseHeaderThenGarbage",
                                                       std::string("SQLite format 3\0", 16) +
                                                           RandomBytes(4080)}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(SqliteSettingsRecoveryTest, DamagedHalfOfADatabaseIsCaught) {
    {
        auto store = SqliteSettingsStore::Open(file);
        for (int i = 0; i < 300; ++i)
            store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    std::string bytes = SettingsFolder::Read(file);
    // The 300 values take 60000 bytes, so a smaller file would mean the data never reached it and
    // the damage below would prove little.
    ASSERT_GT(bytes.size(), 8192u);
    // The first half stays intact, header included, so the start of the file gives no hint. With
    // 61440 bytes, the damage would begin at 30720.
    bytes.replace(bytes.size() / 2, bytes.size() / 2, RandomBytes(bytes.size() - bytes.size() / 2));
    // A leftover log could bring good pages back over the damaged ones. Removing a file that
    // doesn't exist is no error.
    std::filesystem::remove(folder / "settings.db-wal");
    std::filesystem::remove(folder / "settings.db-shm");
    SettingsFolder::Write(file, bytes);

    LogCapture log;
    auto store = SqliteSettingsStore::Open(file);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(ErrorsNaming(log, aside.string()), 1u);
    EXPECT_TRUE(SettingsFolder::Read(aside) == bytes) << "kept byte for byte";
}

TEST_F(SqliteSettingsRecoveryTest, ADamagedPageIsReportedOnOneLine) {
    {
        auto store = SqliteSettingsStore::Open(file);
        for (int i = 0; i < 300; ++i)
            store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    // A broken page header: SQLite opens the file and its check reports the page on a line
    // of its own.
    std::string bytes = SettingsFolder::Read(file);
    // The sixth page must lie wholly inside the file, with more data after it.
    ASSERT_GT(bytes.size(), 6u * 4096);
    // Pages count from 1, so offset 5 * 4096 = 20480 is the start of page 6, the number expected
    // in the log. Eight bytes cover the start of its header and leave the rest of the page alone.
    bytes.replace(5 * 4096, 8, RandomBytes(8));
    SettingsFolder::Write(file, bytes);

    LogCapture log;
    auto store = SqliteSettingsStore::Open(file);
    EXPECT_TRUE(store->IsPersistent());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Page 6")) << log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[0].text.find('\n'), std::string::npos) << log.Lines()[0].text;
    EXPECT_TRUE(SettingsFolder::Read(aside) == bytes) << "kept byte for byte";
}

struct ForeignDatabase {
    const char* name;
    const char* sql;
    friend void PrintTo(const ForeignDatabase& d, std::ostream* os) { *os << d.name; }
};

class ForeignDatabaseTest : public SqliteSettingsRecoveryTest,
                            public ::testing::WithParamInterface<ForeignDatabase> {};

TEST_P(ForeignDatabaseTest, IsMovedAsideUnchangedWithOneLine) {
    {
        // The block closes this connection before the file is read and opened, so no lock or
        // unfinished write is left over.
        OtherConnection other(file);
        ASSERT_TRUE(other.Exec(GetParam().sql));
    }
    const std::string before = SettingsFolder::Read(file);
    LogCapture log;
    auto store = SqliteSettingsStore::Open(file);
    EXPECT_TRUE(store->IsPersistent());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_TRUE(log.Contains(aside.string()));
    EXPECT_TRUE(SettingsFolder::Read(aside) == before) << "kept byte for byte";
    store->SetInt("coins", 1);
    EXPECT_EQ(store->GetInt("coins"), 1);
}

// Both are sound databases, so a damage check alone would accept them. One has a prefs table with
// other columns, the other has tables but no prefs.
INSTANTIATE_TEST_SUITE_P(Shapes, ForeignDatabaseTest,
                         ::testing::Values(
                             ForeignDatabase{
                                 "PrefsOfAnotherShape",
                                 "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('x')"},
                             ForeignDatabase{"TablesButNoPrefs",
                                             "CREATE TABLE scores (player TEXT, points INTEGER);"
                                             "INSERT INTO scores VALUES ('mia', 12)"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(SqliteSettingsRecoveryTest, AFolderInPlaceOfTheFileIsMovedAside) {
    // Creates settings.db itself as a folder, with a child that shows later whether the contents
    // moved along.
    std::filesystem::create_directories(file / "inside");
    LogCapture log;
    auto store = SqliteSettingsStore::Open(file);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(ErrorsNaming(log, aside.string()), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(aside / "inside"));
}

TEST_F(SqliteSettingsRecoveryTest, CompanionFilesMoveAsideTooSoNothingStaleIsReplayed) {
    SettingsFolder::Write(file, RandomBytes(4096));
    // SQLite finds these companions by the database's name plus a suffix. Left in place, they
    // would sit beside the fresh database as if they were its own.
    SettingsFolder::Write(folder / "settings.db-wal", "stale log");
    SettingsFolder::Write(folder / "settings.db-journal", "stale journal");
    LogCapture log;
    auto store = SqliteSettingsStore::Open(file);
    ASSERT_TRUE(store->IsPersistent());
    // The suffix follows the dated name, so the moved companions still match the moved database.
    EXPECT_EQ(SettingsFolder::Read(folder / "settings.db.corrupt-20260304T050607-wal"),
              "stale log");
    EXPECT_EQ(SettingsFolder::Read(folder / "settings.db.corrupt-20260304T050607-journal"),
              "stale journal");
    store->SetInt("coins", 3);
    EXPECT_EQ(store->GetInt("coins"), 3);
}

TEST_F(SqliteSettingsRecoveryTest, ASecondDamageInTheSameSecondKeepsBothCopies) {
    LogCapture log;
    SettingsFolder::Write(file, "first");
    // The reset closes the fresh store that took the first file's place. The clock stands still,
    // so the next move wants the same dated name and has to take the one ending in -2.
    SqliteSettingsStore::Open(file).reset();
    std::filesystem::remove(file);
    // These would belong to the database just removed, not to the second damaged file.
    for (auto suffix : {"-wal", "-shm"})
        std::filesystem::remove(folder / ("settings.db" + std::string(suffix)));
    SettingsFolder::Write(file, "second");
    EXPECT_TRUE(SqliteSettingsStore::Open(file)->IsPersistent());
    EXPECT_EQ(SettingsFolder::Read(aside), "first");
    EXPECT_EQ(SettingsFolder::Read(folder / "settings.db.corrupt-20260304T050607-2"), "second");
}

TEST_F(SqliteSettingsRecoveryTest, AnUnusableFolderFallsBackToMemoryWithAnError) {
    // A regular file can't contain folders, so profile can't be created beneath it, whatever
    // rights the test runs with.
    SettingsFolder::Write(folder / "blocker", "a file where a folder should be");
    const auto unusable = folder / "blocker" / "profile" / "settings.db";
    LogCapture log;
    auto store = SqliteSettingsStore::Open(unusable);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(ErrorsNaming(log, unusable.string()), 1u);

    store->SetInt("coins", 4);
    store->SetString("name", "mia");
    EXPECT_EQ(store->GetInt("coins"), 4);
    EXPECT_TRUE(store->HasKey("name"));
    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("name"));
    store->Save();
    EXPECT_EQ(SettingsFolder::Read(folder / "blocker"), "a file where a folder should be");
}

TEST_F(SqliteSettingsRecoveryTest, AnEmptyFileNameFallsBackToMemoryWithAnError) {
    LogCapture log;
    auto store = SqliteSettingsStore::Open("");
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(log.Lines().size(), 1u);
    store->SetInt("coins", 2);
    EXPECT_EQ(store->GetInt("coins"), 2);
}

TEST_F(SqliteSettingsRecoveryTest, AFileLockedByAnotherProcessIsLeftUntouched) {
    // The temporary store closes at the end of this statement, which leaves the file free for the
    // other connection to lock.
    SqliteSettingsStore::Open(file)->SetInt("coins", 8);
    LogCapture log;
    {
        OtherConnection other(file);
        // In exclusive locking mode the connection keeps its lock after COMMIT, until it closes at
        // the end of the block.
        ASSERT_TRUE(other.Exec("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT"));
        auto store = SqliteSettingsStore::Open(file);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_EQ(ErrorsNaming(log, file.string()), 1u);
    }
    // A lock says nothing about damage, so the file must not be renamed; the value 8 is still read
    // from it below.
    for (const auto& name : FileNames()) EXPECT_EQ(name.find("corrupt"), std::string::npos) << name;
    EXPECT_EQ(SqliteSettingsStore::Open(file)->GetInt("coins"), 8);
}

}  // namespace
}  // namespace engine
