#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "engine/testing/ScratchFolder.h"

namespace engine::testing {

class SettingsFolder : public ScratchFolder {
public:
    SettingsFolder() : ScratchFolder("mixsip-settings") {}
};

/// A second connection to a settings file, as another process would hold it.
class OtherConnection {
public:
    explicit OtherConnection(const std::filesystem::path& file) {
        sqlite3_open(file.c_str(), &db_);
    }
    ~OtherConnection() { sqlite3_close(db_); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == 0; }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace engine::testing
