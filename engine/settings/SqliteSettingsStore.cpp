/*
 * Keeps settings in a SQLite file and falls back to a memory store when the file cannot be used or
 * written at startup. Open picks the mode for the object's lifetime; after that a change goes
 * through Change or DeleteAll into a pending set, and Flush tries to commit the whole set at once.
 * A failed commit leaves the set intact, so reads look there before the file, and the next change,
 * Save or the destructor tries again. No lock guards the pending state.
 */
#include "engine/settings/SqliteSettingsStore.h"

#include <ctime>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace engine {

namespace {

// Files SQLite keeps next to the database; a stale log must not be replayed into a fresh file.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

std::string UtcStamp() {
    auto seconds = static_cast<std::time_t>(WallClock::Current().UtcSeconds());
    // gmtime_r fills this local struct, where gmtime would share a static buffer between threads.
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

// symlink_status does not follow links, so a dangling link counts as taken too. The companion
// names are checked because MoveAside also renames onto them, and a POSIX rename silently replaces
// an existing file.
bool Taken(const std::filesystem::path& candidate) {
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ignored))) return true;
    for (const char* suffix : kCompanionSuffixes) {
        if (std::filesystem::exists(
                std::filesystem::symlink_status(WithSuffix(candidate, suffix), ignored))) {
            return true;
        }
    }
    return false;
}

/// Renames the file and its companions to "<file>.corrupt-<stamp>"; never deletes anything.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string& error) {
    const std::string stamp = ".corrupt-" + UtcStamp();
    std::filesystem::path aside = WithSuffix(file, stamp);
    // Two files moved aside within the same second would share a stamp; the second gets "-2", the
    // third "-3".
    for (int n = 2; Taken(aside); ++n) aside = WithSuffix(file, stamp + "-" + std::to_string(n));
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // A companion that cannot be moved fails the whole call: left under the old name, it would sit
    // beside the new database that Open creates next.
    for (const char* suffix : kCompanionSuffixes) {
        std::filesystem::path companion = WithSuffix(file, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(companion, ec))) continue;
        std::filesystem::rename(companion, WithSuffix(aside, suffix), ec);
        if (ec) {
            error = companion.string() + ": " + ec.message();
            return std::nullopt;
        }
    }
    return aside;
}

}  // namespace

// Open passes either a database or a memory store and null for the other. The methods test memory_
// first and otherwise use database_ directly.
SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file,
                                         std::unique_ptr<SettingsDatabase> database,
                                         std::unique_ptr<MemorySettingsStore> memory)
    : file_(std::move(file)), database_(std::move(database)), memory_(std::move(memory)) {}

std::unique_ptr<SqliteSettingsStore> SqliteSettingsStore::Open(const std::filesystem::path& file) {
    const std::string name = file.string();
    auto inMemory = [&file](std::unique_ptr<MemorySettingsStore> memory) {
        return std::unique_ptr<SqliteSettingsStore>(
            new SqliteSettingsStore(file, nullptr, std::move(memory)));
    };
    auto unsaved = [&](const std::string& reason) {
        Log::Error("settings: cannot use " + name + " (" + reason +
                   "); settings will not be saved this run");
        return inMemory(std::make_unique<MemorySettingsStore>());
    };

    // SQLite would take an empty name for a temporary database and lose everything on close.
    if (file.empty()) return unsaved("no file name given");
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) return unsaved("cannot create its folder: " + ec.message());
    }

    auto opened = SettingsDatabase::Open(file);
    if (opened.failure == SettingsDatabase::Failure::Corrupt) {
        std::string error;
        auto aside = MoveAside(file, error);
        if (!aside) {
            return unsaved("not a readable settings database: " + opened.reason +
                           "; moving it aside failed: " + error);
        }
        Log::Error("settings: " + name + " is not a readable settings database (" + opened.reason +
                   "); moved it to " + aside->string() + " and started with empty settings");
        // One retry only: the old name is now free for an empty database. Should this report
        // Corrupt again, the switch ends in the unsaved memory store instead of moving more files.
        opened = SettingsDatabase::Open(file);
    }

    switch (opened.failure) {
        case SettingsDatabase::Failure::None:
            return std::unique_ptr<SqliteSettingsStore>(
                new SqliteSettingsStore(file, std::move(opened.database), nullptr));
        case SettingsDatabase::Failure::Unwritable: {
            // Still readable: play with what was saved, only this run's changes are lost.
            auto memory = std::make_unique<MemorySettingsStore>();
            std::vector<std::pair<std::string, SettingValue>> rows;
            bool read = opened.database->ReadAll(rows);
            for (auto& [key, value] : rows) memory->Write(key, std::move(value));
            Log::Error("settings: cannot write " + name + " (" + opened.reason + "); " +
                       (read
                            ? "using the values saved in it, "
                            : "could not read it either (" + opened.database->LastError() + "), ") +
                       "but changes this run will not be saved");
            return inMemory(std::move(memory));
        }
        case SettingsDatabase::Failure::Corrupt:
        case SettingsDatabase::Failure::Unavailable:
            break;
    }
    return unsaved(opened.reason);
}

SqliteSettingsStore::~SqliteSettingsStore() {
    if (memory_ || Flush()) return;
    // A pending clear counts as one change: two keys waiting behind a DeleteAll are reported as 3.
    Log::Error("settings: " + std::to_string(pending_.size() + (clearPending_ ? 1 : 0)) +
               " changes could not be saved to " + file_.string() + " (" + database_->LastError() +
               ")");
}

std::optional<SettingValue> SqliteSettingsStore::Read(std::string_view key) const {
    if (memory_) return memory_->Read(key);
    // Order matters: entries in pending_ were made after any pending clear, so they are checked
    // first, and one holding nullopt is a pending erase that must read as absent. With a clear
    // waiting and then a=5 written, a reads as 5 while b reads as absent even if the file still
    // has it.
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    if (clearPending_) return std::nullopt;
    std::optional<SettingValue> value;
    if (database_->Read(key, value)) {
        // Success re-arms the log line, even if the key was absent, so the next run of failures is
        // reported again.
        readFailing_ = false;
        return value;
    }
    if (!readFailing_) {
        Log::Error("settings: could not read \"" + std::string(key) + "\" from " + file_.string() +
                   " (" + database_->LastError() + "); using the default");
    }
    readFailing_ = true;
    return std::nullopt;
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
    return Read(key).has_value();
}

void SqliteSettingsStore::Write(std::string_view key, SettingValue value) {
    Change(key, std::move(value));
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
    Change(key, std::nullopt);
}

void SqliteSettingsStore::DeleteAll() {
    if (memory_) {
        memory_->DeleteAll();
        return;
    }
    // Older changes are moot after a clear. Kept, they would be written back, since Flush replays
    // pending_ after EraseAll.
    pending_.clear();
    clearPending_ = true;
    if (!Flush()) ReportWriteFailure();
}

void SqliteSettingsStore::Save() {
    if (!memory_ && !Flush()) ReportWriteFailure();
}

void SqliteSettingsStore::Change(std::string_view key, std::optional<SettingValue> value) {
    if (memory_) {
        if (value) {
            memory_->Write(key, std::move(*value));
        } else {
            memory_->DeleteKey(key);
        }
        return;
    }
    // std::less<> allows the lookup by string_view, so a std::string is built only for a new
    // entry. Overwriting keeps one entry per key: writing 1, 2, 3 to a key while the file is
    // locked leaves just 3 to save.
    if (auto it = pending_.find(key); it != pending_.end()) {
        it->second = std::move(value);
    } else {
        pending_.emplace(std::string(key), std::move(value));
    }
    if (!Flush()) ReportWriteFailure();
}

bool SqliteSettingsStore::Flush() {
    if (!HasPendingWrites()) return true;
    // The usual case is one change, which autocommit makes durable on its own.
    bool single = !clearPending_ && pending_.size() == 1;
    // Several changes, or a clear, go into one transaction so that the file takes all of them or
    // none. Erasing comes before the writes because pending_ holds only changes made after the
    // clear.
    bool ok = single || database_->Begin();
    if (ok && clearPending_) ok = database_->EraseAll();
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        ok = it->second ? database_->Write(it->first, *it->second) : database_->Erase(it->first);
    }
    if (ok && !single) ok = database_->Commit();
    if (!ok) {
        if (!single) database_->Rollback();
        return false;
    }
    pending_.clear();
    clearPending_ = false;
    if (writeFailing_) {
        writeFailing_ = false;
        Log::Info("settings: " + file_.string() +
                  " accepts writes again; saved the changes kept "
                  "in memory");
    }
    return true;
}

void SqliteSettingsStore::ReportWriteFailure() {
    // The flag is reset by the next Flush that saves something, so one outage logs one line
    // however many writes fail in it.
    if (!writeFailing_) {
        Log::Error("settings: could not save to " + file_.string() + " (" + database_->LastError() +
                   "); keeping the changes in memory and retrying on the next write");
    }
    writeFailing_ = true;
}

}  // namespace engine
