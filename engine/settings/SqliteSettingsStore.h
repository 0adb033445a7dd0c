#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/SettingsDatabase.h"
#include "engine/settings/SettingsStore.h"

namespace engine {

/// Settings in one SQLite file, each write committed as it is made. A damaged file is moved aside
/// to "<file>.corrupt-<UTC yyyymmddThhmmss>" and replaced by an empty one; when no file can be
/// used the store keeps values in memory for this run. Either way it is logged, never thrown.
class SqliteSettingsStore : public SettingsStore {
public:
    static std::unique_ptr<SqliteSettingsStore> Open(const std::filesystem::path& file);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    const std::filesystem::path& File() const { return file_; }
    /// False when values live only in memory for this run.
    bool IsPersistent() const { return database_ != nullptr; }
    /// Writes the file refused so far (e.g. locked or full); each later write and Save() retry.
    bool HasPendingWrites() const { return clearPending_ || !pending_.empty(); }

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;

    std::optional<SettingValue> Read(std::string_view key) const override;
    void Write(std::string_view key, SettingValue value) override;

private:
    SqliteSettingsStore(std::filesystem::path file, std::unique_ptr<SettingsDatabase> database,
                        std::unique_ptr<MemorySettingsStore> memory);
    /// Records a change (nullopt erases) and commits everything pending.
    void Change(std::string_view key, std::optional<SettingValue> value);
    bool Flush();
    void ReportWriteFailure();

    std::filesystem::path file_;
    std::unique_ptr<SettingsDatabase> database_;
    std::unique_ptr<MemorySettingsStore> memory_;
    // Changes not yet in the file, newest per key; they win over what the file holds.
    std::map<std::string, std::optional<SettingValue>, std::less<>> pending_;
    bool clearPending_ = false;
    // Keep a failing disk from flooding the log: one line when trouble starts, one when it ends.
    mutable bool readFailing_ = false;
    bool writeFailing_ = false;
};

}  // namespace engine
