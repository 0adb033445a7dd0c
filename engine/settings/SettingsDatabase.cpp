/*
 * Stores typed settings as rows of one SQLite table. Open hands out a usable connection only after
 * the file has passed a chain of checks, from its first bytes to the table's columns, and sorts
 * failures into kinds. The everyday methods reuse statements compiled once by Prepare: they bind,
 * step, then reset and clear, and report failure as false with a text in LastError. ReadAll
 * compiles its own SQL, so it also works on a read-only file, for which Prepare is never reached.
 */
#include "engine/settings/SettingsDatabase.h"

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

namespace engine {

namespace {

// A lock held by another process is waited for this long before the write is reported.
constexpr int kBusyTimeoutMs = 250;

// The value column has no declared type, so SQLite converts nothing: an int stays INTEGER and a
// float stays REAL, which DecodeRow relies on.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";

constexpr const char* kFindTable =
    "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'";

// The name filter leaves out SQLite's internal tables, such as sqlite_sequence.
constexpr const char* kFindOtherTable =
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' LIMIT 1";

// SQLite's integrity reports span lines ("*** in database main ***\nPage 6: ..."); a log line
// must not.
std::string OneLine(std::string_view text) {
    std::string line;
    for (char c : text) {
        // A break becomes a semicolon and a space, so "a\nb" gives "a; b"; breaks at the very
        // start are dropped.
        if (c == '\n' || c == '\r') {
            if (!line.empty() && line.back() != ' ') line += ';';
            if (!line.empty()) line += ' ';
        } else {
            line += c;
        }
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == ';')) line.pop_back();
    return line;
}

SettingsDatabase::Failure Classify(int code, bool fileExisted) {
    // The low byte is the primary code. Extended codes add detail above it: SQLITE_IOERR_READ is
    // 266, and 266 & 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return SettingsDatabase::Failure::Corrupt;
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
        case SQLITE_PERM:
            // On a file that was already there the error is blamed on the file, otherwise on the
            // place where it was to be created.
            return fileExisted ? SettingsDatabase::Failure::Corrupt
                               : SettingsDatabase::Failure::Unavailable;
        default:
            return SettingsDatabase::Failure::Unavailable;
    }
}

// Catches files that are plainly no database before SQLite opens them: SQLite would discard the
// companion files of such a file, which are worth keeping with it.
std::optional<std::string> NotADatabase(const std::filesystem::path& file) {
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    // A missing file passes, since SQLite will create it.
    if (!std::filesystem::exists(status)) return std::nullopt;
    if (!std::filesystem::is_regular_file(status)) return "not a regular file";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot read it";
    constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    char start[sizeof kHeader] = {};
    in.read(start, sizeof start);
    if (in.gcount() == 0) return std::nullopt;  // SQLite treats an empty file as an empty database
    if (in.gcount() < static_cast<std::streamsize>(sizeof start) ||
        std::memcmp(start, kHeader, sizeof start) != 0) {
        return "file is not a database";
    }
    return std::nullopt;
}

// sqlite binds a null pointer as SQL NULL, which an empty string_view may carry.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_STATIC makes no copy, so the text must stay alive until the statement has been
    // stepped; Run and Read clear the bindings before they return.
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "",
                      static_cast<int>(text.size()), SQLITE_STATIC);
}

// The view points into SQLite's memory and ends with the next step, reset or finalize of the
// statement.
std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    // The length is asked for after the text, so that it counts the bytes of the text form.
    return {text, static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

// The type name and the storage class must agree. A row marked "int" that holds text gives
// nullopt, as does an unknown type name.
std::optional<SettingValue> DecodeRow(sqlite3_stmt* statement, int typeColumn, int valueColumn) {
    std::string_view type = ColumnText(statement, typeColumn);
    // Asked before the value is fetched, because a fetch may convert the column and leave its type
    // undefined.
    int storage = sqlite3_column_type(statement, valueColumn);
    // Built in place: moving a temporary variant in trips a false uninitialized warning of g++ 12.
    std::optional<SettingValue> decoded;
    if (type == "int" && storage == SQLITE_INTEGER) {
        sqlite3_int64 value = sqlite3_column_int64(statement, valueColumn);
        // An integer that does not fit, such as 3000000000, gives no value rather than a wrapped
        // one.
        if (value >= INT_MIN && value <= INT_MAX) {
            decoded.emplace(std::in_place_type<int>, static_cast<int>(value));
        }
    } else if (type == "float" && storage == SQLITE_FLOAT) {
        decoded.emplace(std::in_place_type<float>,
                        static_cast<float>(sqlite3_column_double(statement, valueColumn)));
    } else if (type == "float" && storage == SQLITE_NULL) {
        // SQLite stores a NaN as NULL.
        decoded.emplace(std::in_place_type<float>, std::numeric_limits<float>::quiet_NaN());
    } else if (type == "string" && storage == SQLITE_TEXT) {
        decoded.emplace(std::in_place_type<std::string>, ColumnText(statement, valueColumn));
    }
    return decoded;
}

}  // namespace

void SettingsDatabase::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

// Goes from reading to writing: header bytes, integrity and table shape come first, and only then
// the statements that may change the file. The result carries a connection for None and Unwritable
// only. With Unwritable the statements are not all prepared, so ReadAll is the method to use.
SettingsDatabase::Opened SettingsDatabase::Open(const std::filesystem::path& file) {
    if (auto reason = NotADatabase(file)) return {nullptr, Failure::Corrupt, *reason};
    std::error_code ignored;
    // Asked before sqlite3_open_v2, which may create the file and so hide the difference Classify
    // needs.
    bool existed = std::filesystem::exists(file, ignored);
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually returns a handle even when opening fails. Owning it before rc is examined
    // closes it on every path and lets fail read its message; it is null when memory ran out.
    std::unique_ptr<SettingsDatabase> db(new SettingsDatabase(raw));
    auto fail = [&](Failure failure) {
        // The message belongs to the connection, so it is read before db is handed over or closed.
        Opened opened{nullptr, failure, db->db_ ? sqlite3_errmsg(db->db_.get()) : "out of memory"};
        if (failure == Failure::Unwritable) opened.database = std::move(db);
        return opened;
    };
    if (rc != SQLITE_OK) return fail(Classify(rc, existed));
    sqlite3_busy_timeout(db->db_.get(), kBusyTimeoutMs);

    sqlite3_stmt* check = nullptr;
    // Stops at the first problem found; a sound file gives the single row "ok".
    rc = sqlite3_prepare_v2(db->db_.get(), "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(Classify(rc, existed));
    Statement quickCheck(check);
    rc = sqlite3_step(check);
    if (rc != SQLITE_ROW) return fail(Classify(rc, existed));
    if (ColumnText(check, 0) != "ok")
        return {nullptr, Failure::Corrupt, OneLine(ColumnText(check, 0))};
    // Finalized here because SQLite refuses to switch to WAL while another statement is still
    // reading.
    quickCheck.reset();
    if (auto shape = db->CheckShape(); shape.failure != Failure::None) return shape;

    // SQLite falls back to read-only without an error when the file is write-protected, so this
    // has to be asked.
    if (sqlite3_db_readonly(db->db_.get(), "main") == 1) {
        return {std::move(db), Failure::Unwritable, "the file is read-only"};
    }
    for (const char* setup : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kCreateTable}) {
        rc = sqlite3_exec(db->db_.get(), setup, nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) continue;
        Failure failure = Classify(rc, existed);
        // The contents have passed their checks by now, so unless corruption turns up the
        // connection is kept for reading.
        return fail(failure == Failure::Corrupt ? failure : Failure::Unwritable);
    }
    if (!db->Prepare()) return fail(Failure::Unavailable);
    return {std::move(db), Failure::None, {}};
}

void SettingsDatabase::ConnectionDeleter::operator()(sqlite3* db) const {
    // Unlike sqlite3_close, this accepts statements not yet finalized and frees the connection
    // after the last of them.
    sqlite3_close_v2(db);
}

// An empty result means the file may be used. That includes a new file, which has no tables yet.
SettingsDatabase::Opened SettingsDatabase::CheckShape() {
    // Read-only, so that a database of some other program is moved aside unchanged.
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), kFindTable, -1, &raw, nullptr);
    Statement find(raw);
    if (rc == SQLITE_OK) rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE) return CheckNoOtherTables();
    if (rc != SQLITE_ROW) return {nullptr, Classify(rc, true), sqlite3_errmsg(db_.get())};
    find.reset();
    // LIMIT 0 asks for no rows: compiling the query already fails if prefs lacks one of the
    // columns.
    rc = sqlite3_prepare_v2(db_.get(), "SELECT key, type, value FROM prefs LIMIT 0", -1, &raw,
                            nullptr);
    Statement columns(raw);
    if (rc == SQLITE_OK) return {};
    return {nullptr, Failure::Corrupt,
            std::string("not a settings database: ") + sqlite3_errmsg(db_.get())};
}

SettingsDatabase::Opened SettingsDatabase::CheckNoOtherTables() {
    // A file with tables but none of ours belongs to another program: taking it over would mix
    // our rows into its data.
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db_.get(), kFindOtherTable, -1, &raw, nullptr);
    Statement other(raw);
    if (rc == SQLITE_OK) rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) return {nullptr, Classify(rc, true), sqlite3_errmsg(db_.get())};
    return {nullptr, Failure::Corrupt,
            "another program's database: table '" + std::string(ColumnText(raw, 0)) +
                "' and no prefs table"};
}

// Needs the prefs table, because SQLite resolves table names while compiling; Open therefore
// creates it first. The chain stops at the first failure and leaves the later statements null.
bool SettingsDatabase::Prepare() {
    auto prepare = [this](Statement& statement, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        bool ok = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw,
                                     nullptr) == SQLITE_OK;
        statement.reset(raw);
        return ok;
    };
    return prepare(select_, "SELECT type, value FROM prefs WHERE key = ?1") &&
           prepare(upsert_,
                   "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)") &&
           prepare(erase_, "DELETE FROM prefs WHERE key = ?1") &&
           prepare(eraseAll_, "DELETE FROM prefs") && prepare(begin_, "BEGIN IMMEDIATE") &&
           prepare(commit_, "COMMIT") && prepare(rollback_, "ROLLBACK");
}

// For statements that return no rows: a row would count as failure. The reset makes the statement
// ready for its next use, and clearing drops the pointers to the caller's text.
bool SettingsDatabase::Run(sqlite3_stmt* statement) {
    bool ok = sqlite3_step(statement) == SQLITE_DONE;
    if (!ok) lastError_ = sqlite3_errmsg(db_.get());
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

// False means the query itself failed. A missing key and a row that does not decode both give true
// with an empty value.
bool SettingsDatabase::Read(std::string_view key, std::optional<SettingValue>& value) {
    sqlite3_stmt* statement = select_.get();
    BindText(statement, 1, key);
    int rc = sqlite3_step(statement);
    // Decoded before the reset below, which ends access to the row's columns.
    value = rc == SQLITE_ROW ? DecodeRow(statement, 0, 1) : std::nullopt;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_.get());
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool SettingsDatabase::Write(std::string_view key, const SettingValue& value) {
    sqlite3_stmt* statement = upsert_.get();
    BindText(statement, 1, key);
    if (const int* i = std::get_if<int>(&value)) {
        BindText(statement, 2, "int");
        sqlite3_bind_int64(statement, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        BindText(statement, 2, "float");
        if (std::isnan(*f)) {
            sqlite3_bind_null(statement, 3);
        } else {
            // Widening a float to double is exact, so the cast back in DecodeRow returns the same
            // float.
            sqlite3_bind_double(statement, 3, *f);
        }
    } else {
        BindText(statement, 2, "string");
        BindText(statement, 3, std::get<std::string>(value));
    }
    return Run(statement);
}

// Succeeds for an absent key too, since a DELETE that matches no row still ends with SQLITE_DONE.
bool SettingsDatabase::Erase(std::string_view key) {
    BindText(erase_.get(), 1, key);
    return Run(erase_.get());
}

bool SettingsDatabase::EraseAll() {
    return Run(eraseAll_.get());
}

// A file without a prefs table gives true and no rows. After a failure partway, rows still holds
// what was read until then.
bool SettingsDatabase::ReadAll(std::vector<std::pair<std::string, SettingValue>>& rows) {
    rows.clear();
    sqlite3_stmt* raw = nullptr;
    auto failed = [this] {
        lastError_ = sqlite3_errmsg(db_.get());
        return false;
    };
    if (sqlite3_prepare_v2(db_.get(),
                           "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
                           -1, &raw, nullptr) != SQLITE_OK) {
        return failed();
    }
    Statement exists(raw);
    int rc = sqlite3_step(raw);
    if (rc == SQLITE_DONE) return true;
    if (rc != SQLITE_ROW) return failed();
    exists.reset();

    if (sqlite3_prepare_v2(db_.get(), "SELECT key, type, value FROM prefs", -1, &raw, nullptr) !=
        SQLITE_OK) {
        return failed();
    }
    Statement all(raw);
    while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
        // A row that does not decode is left out without failing the rest.
        if (auto value = DecodeRow(raw, 1, 2)) {
            rows.emplace_back(std::string(ColumnText(raw, 0)), std::move(*value));
        }
    }
    // The loop ends on any code but SQLITE_ROW; only SQLITE_DONE means that the whole table was
    // seen.
    return rc == SQLITE_DONE || failed();
}

// BEGIN IMMEDIATE takes the write lock now, waiting up to kBusyTimeoutMs, so a competing writer
// makes this call fail rather than a later write.
bool SettingsDatabase::Begin() {
    return Run(begin_.get());
}

bool SettingsDatabase::Commit() {
    return Run(commit_.get());
}

// sqlite3_get_autocommit gives 0 only inside a transaction. Outside one, ROLLBACK would fail and
// overwrite the error text that the caller may still want.
void SettingsDatabase::Rollback() {
    // A failed statement may already have ended the transaction.
    if (sqlite3_get_autocommit(db_.get()) == 0) Run(rollback_.get());
}

// A later success does not clear the text, so it is meaningful only right after a method has
// returned false.
const std::string& SettingsDatabase::LastError() const {
    return lastError_;
}

}  // namespace engine
