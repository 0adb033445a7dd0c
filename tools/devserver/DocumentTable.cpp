/*
 * Keeps JSON documents by key under one mutex, with a fallback for keys that have none of their
 * own.
 */
#include "tools/devserver/DocumentTable.h"

#include <utility>

namespace tools::devserver {

// The copy must come before the move; this holds because initialFallback_ is declared ahead of
// fallback_.
DocumentTable::DocumentTable(std::optional<nlohmann::json> fallback)
    : initialFallback_(fallback), fallback_(std::move(fallback)) {}

void DocumentTable::Set(const std::string& key, std::optional<nlohmann::json> document) {
    std::lock_guard lock(mutex_);
    if (document) {
        documents_[key] = std::move(*document);
    } else {
        documents_.erase(key);
    }
}

void DocumentTable::SetFallback(std::optional<nlohmann::json> document) {
    std::lock_guard lock(mutex_);
    fallback_ = std::move(document);
}

// Returns a copy, so the caller holds nothing inside the map once the lock is released.
std::optional<nlohmann::json> DocumentTable::Find(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (const auto found = documents_.find(key); found != documents_.end()) return found->second;
    return fallback_;
}

void DocumentTable::Clear() {
    std::lock_guard lock(mutex_);
    documents_.clear();
    fallback_ = initialFallback_;
}

}  // namespace tools::devserver
