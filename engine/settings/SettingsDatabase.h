#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/settings/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The prefs table of one SQLite file. Every call is a committed transaction of its own unless
/// wrapped in Begin/Commit; failures return false and leave the reason in LastError().
class SettingsDatabase {
public:
    enum class Failure {
        None,
        /// The file is there but is not a readable settings database.
        Corrupt,
        /// The file reads fine but cannot be written.
        Unwritable,
        /// Nothing usable, e.g. the folder cannot be written or another process holds a lock.
        Unavailable,
    };
    struct Opened {
        std::unique_ptr<SettingsDatabase> database;
        Failure failure = Failure::None;
        std::string reason;
    };
    static Opened Open(const std::filesystem::path& file);

    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    /// A row of an unknown type or shape reads as absent.
    bool Read(std::string_view key, std::optional<SettingValue>& value);
    bool Write(std::string_view key, const SettingValue& value);
    bool Erase(std::string_view key);
    bool EraseAll();
    /// Every readable row; a missing table is an empty list.
    bool ReadAll(std::vector<std::pair<std::string, SettingValue>>& rows);

    bool Begin();
    bool Commit();
    void Rollback();

    const std::string& LastError() const;

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    struct ConnectionDeleter {
        void operator()(sqlite3* db) const;
    };

    explicit SettingsDatabase(sqlite3* db) : db_(db) {}
    Opened CheckShape();
    Opened CheckNoOtherTables();
    bool Prepare();
    bool Run(sqlite3_stmt* statement);

    // Declared first so that it closes after the statements are finalized.
    std::unique_ptr<sqlite3, ConnectionDeleter> db_;
    std::string lastError_;
    Statement select_;
    Statement upsert_;
    Statement erase_;
    Statement eraseAll_;
    Statement begin_;
    Statement commit_;
    Statement rollback_;
};

}  // namespace engine
