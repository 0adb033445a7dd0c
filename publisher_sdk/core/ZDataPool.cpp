/*
 * Fills the in-memory pool from its file at construction and writes the whole pool back as one
 * JSON object. A missing file simply leaves the pool empty.
 */
#include "publisher_sdk/core/ZDataPool.h"

#include <filesystem>

namespace publisher_sdk {

ZDataPool::ZDataPool() : file_(DataFile) {
    Load();
}

void ZDataPool::Load() {
    auto text = file_.Load();
    if (!text) return;
    // With exceptions switched off, bad JSON comes back as a discarded value.
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        engine::Log::Warning("Zorvan: data file is not a JSON object; starting with an empty pool");
        // Keep the unreadable file aside instead of overwriting it at the next stop.
        if (auto path = file_.FullPath()) {
            std::error_code ec;
            auto aside = *path;
            aside += ".bad";
            std::filesystem::copy_file(*path, aside,
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_null()) continue;
        // SaveData writes each value's JSON text as a string, so 5 is stored in the file as "5"
        // and comes back as the text 5. A plain number 5 in the file is dumped to the same text.
        cache_.Set(key, value.is_string() ? value.get<std::string>() : value.dump());
    }
}

bool ZDataPool::SaveData() {
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, text] : cache_.Snapshot()) document[key] = text;
    return file_.Save(document.dump());
}

}  // namespace publisher_sdk
