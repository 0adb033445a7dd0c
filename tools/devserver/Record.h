#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace tools::devserver {

/// Everything the server received, in arrival order, in memory and optionally as JSON lines in a
/// file (one object per line, flushed per line so a reader sees each message at once).
/// Thread-safe: the server's worker threads add while control requests read.
class Record {
public:
    /// An empty path keeps the record in memory only.
    explicit Record(const std::filesystem::path& file = {});

    /// False when a file was named but cannot be written; the record then stays in memory only.
    bool FileWritable() const { return !file_.empty() && out_.good(); }

    /// Stamps "seq", "time" (epoch milliseconds, UTC) and, when the entry has a "uuid", whether
    /// that uuid was seen before as "duplicate". Returns the entry as stored.
    nlohmann::json Add(nlohmann::json entry);

    /// Entries in arrival order; only those of one path when `path` is not empty.
    nlohmann::json Entries(const std::string& path = {}) const;

    /// {"total", "duplicates", "uniqueUuids", "faults", "byPath": {...}, "byEvent": {...}}.
    nlohmann::json Summary() const;

    /// Forgets the entries and the uuids seen; the file keeps its lines (it is the full history).
    void Clear();

private:
    mutable std::mutex mutex_;
    std::filesystem::path file_;
    std::ofstream out_;
    std::vector<nlohmann::json> entries_;
    std::set<std::string> uuids_;
    std::size_t next_ = 0;
};

}  // namespace tools::devserver
