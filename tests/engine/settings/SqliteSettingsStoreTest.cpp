/*
 * Checks what the SQLite store leaves in its file, by writing through one store and reading
 * through another opened later. Open in the fixture insists on a persistent store, since the
 * fallback to memory would make such checks meaningless. Further cases kill a writing process, put
 * SQL into keys and values, and hold a lock from a second connection, to show that refused writes
 * are kept by the store and reach the file later.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/settings/SqliteSettingsStore.h"
#include "tests/engine/settings/SettingsTestSupport.h"

namespace engine {
namespace {

using testing::OtherConnection;
using testing::SettingsFolder;

class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    // May be called while another store is open on the same file; several cases use that to look
    // at the file from a second connection.
    std::unique_ptr<SqliteSettingsStore> Open() {
        auto store = SqliteSettingsStore::Open(file);
        EXPECT_TRUE(store->IsPersistent());
        return store;
    }

    SettingsFolder folder;
    // The profile folder isn't created here, so the first Open has to create it.
    std::filesystem::path file = folder / "profile" / "settings.db";
};

TEST_F(SqliteSettingsStoreTest, CreatesTheFolderAndTheFile) {
    auto store = Open();
    EXPECT_EQ(store->File(), file);
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST_F(SqliteSettingsStoreTest, EveryTypeSurvivesReopeningExactly) {
    const int ints[] = {0, -1, 1, INT_MIN, INT_MAX};
    // These are values that a detour through text or a rounding step could change: an inexact
    // fraction, a negative zero, an infinity, the extremes and a NaN.
    const float floats[] = {0.1f,
                            -0.0f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::quiet_NaN()};
    const std::string strings[] = {"", "plain", std::string("a\0b", 3), "\xC3\xA9t\xC3\xA9"};
    {
        auto store = Open();
        for (size_t i = 0; i < std::size(ints); ++i)
            store->SetInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(floats); ++i) {
            store->SetFloat("f" + std::to_string(i), floats[i]);
        }
        for (size_t i = 0; i < std::size(strings); ++i) {
            store->SetString("s" + std::to_string(i), strings[i]);
        }
    }
    auto store = Open();
    for (size_t i = 0; i < std::size(ints); ++i) {
        // The default 42 is not among the values, so a lost entry can't pass for a stored one, not
        // even for 0.
        EXPECT_EQ(store->GetInt("i" + std::to_string(i), 42), ints[i]) << i;
    }
    for (size_t i = 0; i < std::size(floats); ++i) {
        float read = store->GetFloat("f" + std::to_string(i), 42.0f);
        // NaN is unequal even to itself, so it needs its own check. The others are compared by
        // their bits, because == would accept 0.0 for -0.0.
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(read)) << i;
        } else {
            EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(floats[i])) << i;
        }
    }
    for (size_t i = 0; i < std::size(strings); ++i) {
        EXPECT_EQ(store->GetString("s" + std::to_string(i), "default"), strings[i]) << i;
    }
}

TEST_F(SqliteSettingsStoreTest, ReplacedTypesAndDeletionsSurviveReopening) {
    {
        auto store = Open();
        store->SetInt("volume", 3);
        store->SetString("volume", "loud");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
    }
    {
        auto store = Open();
        EXPECT_EQ(store->GetInt("volume", -1), -1);
        EXPECT_EQ(store->GetString("volume"), "loud");
        EXPECT_FALSE(store->HasKey("gone"));
        store->DeleteAll();
    }
    EXPECT_FALSE(Open()->HasKey("volume"));
}

TEST_F(SqliteSettingsStoreTest, WritesSurviveTheProcessBeingKilled) {
    // This store is closed before the fork, because an SQLite connection must not be carried into
    // a child process. The child opens its own.
    Open()->SetInt("coins", 1);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // No Save, no destructor: only what each write committed can survive.
        auto store = SqliteSettingsStore::Open(file);
        store->SetInt("coins", 41);
        store->SetInt("coins", 42);
        store->SetFloat("music", 0.75f);
        store->SetString("unlocked", "mojito");
        store->DeleteKey("never");
        // SIGKILL can't be caught, so no cleanup code runs. This shows survival of a dead process,
        // not of a power cut.
        raise(SIGKILL);
        // Reached only if raise fails; the parent then sees a normal exit and the WIFSIGNALED
        // check fails.
        _exit(1);
    }
    int status = 0;
    // Waits until the child is gone, so the reads below can't run ahead of its writes.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);

    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 42);
    EXPECT_EQ(store->GetFloat("music"), 0.75f);
    EXPECT_EQ(store->GetString("unlocked"), "mojito");
}

TEST_F(SqliteSettingsStoreTest, ValuesWrittenByAnotherConnectionAreReadFresh) {
    auto store = Open();
    store->SetInt("coins", 1);
    EXPECT_EQ(store->GetInt("coins"), 1);
    // A second store writes and closes at once. The first one has already read 1, so returning a
    // remembered value would fail the next check.
    Open()->SetInt("coins", 2);
    EXPECT_EQ(store->GetInt("coins"), 2);
}

TEST_F(SqliteSettingsStoreTest, HostileKeysAndValuesAreStoredVerbatim) {
    // Pasted into a statement, this text would end the string early and run the DROP. Bound as
    // data, it is just an odd key.
    const std::string key = "x'); DROP TABLE prefs;--";
    const std::string value = "'); DELETE FROM prefs; --";
    {
        auto store = Open();
        store->SetInt("coins", 7);
        store->SetString(key, value);
        store->SetInt("\"; DROP TABLE prefs; --", 1);
        EXPECT_EQ(store->GetString(key), value);
        // As pasted SQL the condition would be true for every row and delete them all; as a key it
        // matches nothing, so coins stays 7.
        store->DeleteKey("' OR '1'='1");
        EXPECT_EQ(store->GetInt("coins"), 7);
    }
    auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 7);
    EXPECT_EQ(store->GetString(key), value);
    EXPECT_EQ(store->GetInt("\"; DROP TABLE prefs; --"), 1);
}

TEST_F(SqliteSettingsStoreTest, WritesRefusedByALockAreKeptAndSavedLater) {
    {
        auto store = Open();
        store->SetInt("stale", 1);
    }
    // Opened before the lock is taken, since opening a locked file gives a store in memory
    // instead.
    auto store = Open();
    LogCapture log;
    {
        OtherConnection other(file);
        ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
        // The lock refuses both this write and the deletion, yet the reads that follow must
        // already reflect them.
        store->SetInt("coins", 9);
        store->DeleteKey("stale");
        EXPECT_TRUE(store->HasPendingWrites());
        EXPECT_EQ(store->GetInt("coins"), 9);
        EXPECT_FALSE(store->HasKey("stale"));
        EXPECT_EQ(log.Count(file.string()), 1u) << "one line per failing spell, not per write";
    }
    // The other connection closed at the end of the block and so gave up its lock; now Save can
    // write what was held back.
    store->Save();
    EXPECT_FALSE(store->HasPendingWrites());
    EXPECT_TRUE(log.Contains("accepts writes again"));

    // Reads through a new connection, so the results come from the file and not from what the
    // first store remembers.
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("coins"), 9);
    EXPECT_FALSE(reopened->HasKey("stale"));
}

TEST_F(SqliteSettingsStoreTest, ClearingRefusedByALockStillHidesOldValues) {
    Open()->SetInt("old", 1);
    auto store = Open();
    LogCapture log;
    {
        OtherConnection other(file);
        ASSERT_TRUE(other.Exec("BEGIN EXCLUSIVE"));
        // The row is still in the file, as the lock refuses the clearing, so the store itself has
        // to hide it.
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("old"));
    }
    // With the lock gone, this write also carries out the delayed clearing, without a Save. The
    // clearing must come first, or it would wipe the new value as well.
    store->SetInt("new", 2);
    EXPECT_FALSE(store->HasPendingWrites());
    auto reopened = Open();
    EXPECT_FALSE(reopened->HasKey("old"));
    EXPECT_EQ(reopened->GetInt("new"), 2);
}

}  // namespace
}  // namespace engine
