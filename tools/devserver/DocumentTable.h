#pragma once

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tools::devserver {

/// Canned JSON replies by key (a device id, an application identifier) with a fallback for
/// every other key. Thread-safe.
class DocumentTable {
public:
    /// `fallback` is what `Clear` returns to; nothing means "no document" (a 404).
    explicit DocumentTable(std::optional<nlohmann::json> fallback = std::nullopt);

    /// Nothing removes the key's own document, so the fallback applies to it again.
    void Set(const std::string& key, std::optional<nlohmann::json> document);
    /// Nothing means keys without a document of their own get none.
    void SetFallback(std::optional<nlohmann::json> document);
    std::optional<nlohmann::json> Find(const std::string& key) const;

    void Clear();

private:
    mutable std::mutex mutex_;
    std::optional<nlohmann::json> initialFallback_;
    std::optional<nlohmann::json> fallback_;
    std::map<std::string, nlohmann::json> documents_;
};

}  // namespace tools::devserver
