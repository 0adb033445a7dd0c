#include "publisher_sdk/core/data/ZDataPool.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace publisher_sdk {

namespace {
using ErrorHandler = nlohmann::json::error_handler_t;
}  // namespace

ZDataPool::ZDataPool() : file_(DataFile) {
    Load();
}

void ZDataPool::Load() {
    ZFileRead read = file_.Read();
    if (read.status == ZFileRead::Status::Missing) return;
    if (read.status == ZFileRead::Status::Unreadable) {
        const auto path = file_.FullPath();
        engine::Log::Error("Zorvan: data file " + (path ? path->string() : file_.fileName()) +
                           " cannot be read (" + read.error +
                           "); starting with an empty pool and leaving the file as it is");
        keepFile_ = true;
        return;
    }
    // Parsing is iterative, but writing a value back out recurses once per level.
    if (detail::TextDepth(read.text) > detail::MaxJsonDepth) {
        SetAside("nests deeper than " + std::to_string(detail::MaxJsonDepth) + " levels");
        return;
    }
    nlohmann::json document = nlohmann::json::parse(read.text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        SetAside("is not a JSON object");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_string() &&
            detail::TextDepth(value.get_ref<const std::string&>()) > detail::MaxJsonDepth) {
            cache_.Clear();
            SetAside("holds a value nested deeper than " + std::to_string(detail::MaxJsonDepth) +
                     " levels");
            return;
        }
        if (value.is_null()) continue;
        cache_.Set(
            key, PoolValue::FromText(value.is_string() ? value.get<std::string>() : value.dump()));
    }
}

void ZDataPool::SetAside(const std::string& why) {
    // Keep the unreadable content instead of overwriting it at the next stop.
    std::string aside = "not copied";
    if (auto path = file_.FullPath()) {
        std::error_code ec;
        auto copy = *path;
        copy += ".bad";
        std::filesystem::copy_file(*path, copy, std::filesystem::copy_options::overwrite_existing,
                                   ec);
        if (ec) {
            keepFile_ = true;  // no copy: the original is the only one left
        } else {
            aside = "copied to " + copy.string();
        }
    }
    engine::Log::Warning("Zorvan: data file " + why + "; starting with an empty pool (" + aside +
                         ")");
}

bool ZDataPool::SaveData() {
    if (keepFile_) return false;
    std::lock_guard<std::mutex> lock(saveMutex_);
    try {
        // The snapshot shares the values: their texts are made here, with no lock of the pool
        // held, so a counter changed meanwhile never waits for the large ones.
        nlohmann::json document = nlohmann::json::object();
        for (const auto& [key, stored] : cache_.Snapshot()) document[key] = stored->Text();
        // Storing refuses what is not UTF-8; replacing here is only a last guard.
        return file_.Save(document.dump(-1, ' ', false, ErrorHandler::replace));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Zorvan: data pool not saved: ") + e.what());
        return false;
    }
}

bool ZDataPool::KeyAccepted(const std::string& key) {
    // Nearly every key is plain ASCII, which is UTF-8: skip the writing test.
    if (std::all_of(key.begin(), key.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return true;
    }
    try {
        (void)nlohmann::json(key).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        Refuse(key, "key is not valid UTF-8");
        return false;
    }
}

void ZDataPool::Refuse(const std::string& key, const char* why) {
    engine::Log::Error("Zorvan: data pool refused " + Printable(key) + ": " + why);
}

std::string ZDataPool::Printable(const std::string& key) {
    return nlohmann::json(key).dump(-1, ' ', false, ErrorHandler::replace);
}

}  // namespace publisher_sdk
