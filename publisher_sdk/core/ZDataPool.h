#pragma once

#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "publisher_sdk/core/ServiceInterfaces.h"
#include "publisher_sdk/core/ZConcurrentDict.h"
#include "publisher_sdk/core/ZFile.h"
#include "publisher_sdk/core/ZSingleton.h"

namespace publisher_sdk {

/// The SDK's own key-value store: key -> JSON text of the value, held in memory and written to
/// data/Sdk/Data.txt when the game stops. Every operation is atomic per key. A stored text that
/// does not read as the requested type is logged and treated as a default, and stays stored.
class ZDataPool : public ZSingleton<ZDataPool>, public ITerminalService {
public:
    static constexpr const char* DataFile = "Sdk/Data";

    ZDataPool();

    template <class T>
    T GetOrDefault(const std::string& key, T defaultValue) const {
        auto text = cache_.TryGetValue(key);
        if (!text) return defaultValue;
        return Parse<T>(key, *text).value_or(std::move(defaultValue));
    }

    template <class T>
    T GetOrSet(const std::string& key, T valueIfNotExist) {
        if (auto text = cache_.TryGetValue(key)) {
            if (auto v = Parse<T>(key, *text)) return *v;
        }
        T result = valueIfNotExist;
        cache_.Compute(key, [&](const std::optional<std::string>& current) {
            if (current) {
                if (auto v = Parse<T>(key, *current)) result = *v;
                return *current;
            }
            return Text(valueIfNotExist);
        });
        return result;
    }

    bool HasKey(const std::string& key) const { return cache_.ContainsKey(key); }

    /// Action form: ifPresent(value) returns void; gives whether the key was present.
    /// Function form: stores ifPresent(value); gives {present, new value}.
    template <class T, class F>
    auto ComputeIfPresent(const std::string& key, F&& ifPresent) {
        if constexpr (std::is_void_v<std::invoke_result_t<F, const T&>>) {
            return cache_.ComputeIfPresent(key, [&](const std::string& text) {
                if (auto v = Parse<T>(key, text)) ifPresent(std::as_const(*v));
            });
        } else {
            std::optional<T> made;
            bool found = cache_
                             .ComputeIfPresent(key,
                                               [&](const std::string& text) {
                                                   auto v = Parse<T>(key, text);
                                                   if (!v) return text;
                                                   made = ifPresent(std::as_const(*v));
                                                   return Text(*made);
                                               })
                             .first;
            return std::pair<bool, std::optional<T>>{found, made};
        }
    }

    /// Runs computation when the key is absent; a computation returning a value stores it.
    template <class F>
    bool ComputeIfAbsent(const std::string& key, F&& computation) {
        if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
            return cache_.ComputeIfAbsent(key, [&] { computation(); });
        } else {
            return cache_.ComputeIfAbsent(key, [&] { return Text(computation()); }).first;
        }
    }

    /// function(present, value or T{}) gives the value to store.
    template <class T, class F>
    T Compute(const std::string& key, F&& function) {
        T made{};
        cache_.Compute(key, [&](const std::optional<std::string>& current) {
            if (current) {
                auto v = Parse<T>(key, *current);
                if (!v) {
                    made = T{};
                    return *current;  // unreadable: keep what is stored
                }
                made = function(true, std::as_const(*v));
            } else {
                made = function(false, T{});
            }
            return Text(made);
        });
        return made;
    }

    template <class T>
    void Save(const std::string& key, const T& value) {
        cache_.Set(key, Text(value));
    }
    bool Delete(const std::string& key) { return cache_.Remove(key); }

    /// Raw stored text, for inspection.
    std::optional<std::string> StoredText(const std::string& key) const {
        return cache_.TryGetValue(key);
    }

    /// Writes the whole pool to the file; false when that failed (it is tried again next stop).
    bool SaveData();
    void OnPostStop() override { SaveData(); }

    const ZFile& file() const { return file_; }

private:
    template <class T>
    static std::string Text(const T& value) {
        return nlohmann::json(value).dump();
    }
    template <class T>
    static std::optional<T> Parse(const std::string& key, const std::string& text) {
        try {
            return nlohmann::json::parse(text).get<T>();
        } catch (const std::exception& e) {
            engine::Log::Warning("Zorvan: stored value of \"" + key + "\" unreadable: " + e.what());
            return std::nullopt;
        }
    }
    void Load();

    ZFile file_;
    ZConcurrentDict<std::string, std::string> cache_;
};

}  // namespace publisher_sdk
