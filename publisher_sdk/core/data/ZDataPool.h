#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "publisher_sdk/core/concurrency/ZConcurrentDict.h"
#include "publisher_sdk/core/data/JsonDepth.h"
#include "publisher_sdk/core/data/PoolValue.h"
#include "publisher_sdk/core/data/ZFile.h"
#include "publisher_sdk/core/host/ServiceInterfaces.h"
#include "publisher_sdk/core/host/ZSingleton.h"

namespace publisher_sdk {

/// The SDK's own key-value store: key -> JSON value, held in memory and written as JSON text to
/// data/Sdk/Data.txt when the game stops. Every operation is atomic per key. A stored text that
/// does not read as the requested type is logged and treated as a default, and stays stored.
/// A key or value that could not be written back (text that is not UTF-8) is refused when it is
/// stored, with a log line, so the rest of the pool still saves.
class ZDataPool : public ZSingleton<ZDataPool>, public ITerminalService {
public:
    static constexpr const char* DataFile = "Sdk/Data";

    ZDataPool();

    template <class T>
    T GetOrDefault(const std::string& key, T defaultValue) const {
        auto stored = cache_.TryGetValue(key);
        if (!stored) return defaultValue;
        return Parse<T>(key, **stored).value_or(std::move(defaultValue));
    }

    template <class T>
    T GetOrSet(const std::string& key, T valueIfNotExist) {
        if (auto stored = cache_.TryGetValue(key)) {
            if (auto v = Parse<T>(key, **stored)) return *v;
        }
        T result = valueIfNotExist;
        if (!KeyAccepted(key)) return result;
        cache_.Compute(key, [&](const std::optional<Stored>& current) {
            if (current) {
                if (auto v = Parse<T>(key, **current)) result = *v;
                return current;
            }
            return Make(key, valueIfNotExist);
        });
        return result;
    }

    bool HasKey(const std::string& key) const { return cache_.ContainsKey(key); }

    /// Action form: ifPresent(value) returns void; gives whether the key was present.
    /// Function form: stores ifPresent(value); gives {present, new value}.
    template <class T, class F>
    auto ComputeIfPresent(const std::string& key, F&& ifPresent) {
        if constexpr (std::is_void_v<std::invoke_result_t<F, const T&>>) {
            return cache_.ComputeIfPresent(key, [&](const Stored& stored) {
                if (auto v = Parse<T>(key, *stored)) ifPresent(std::as_const(*v));
            });
        } else {
            std::optional<T> made;
            bool found = cache_
                             .ComputeIfPresent(key,
                                               [&](const Stored& stored) {
                                                   auto v = Parse<T>(key, *stored);
                                                   if (!v) return stored;
                                                   made = ifPresent(std::as_const(*v));
                                                   return Make(key, *made).value_or(stored);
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
            if (!KeyAccepted(key)) return false;
            return cache_.ComputeIfAbsent(key, [&] { return Make(key, computation()); }).first;
        }
    }

    /// function(present, value or T{}) gives the value to store.
    template <class T, class F>
    T Compute(const std::string& key, F&& function) {
        T made{};
        if (!KeyAccepted(key)) return made;
        cache_.Compute(key, [&](const std::optional<Stored>& current) {
            if (current) {
                auto v = Parse<T>(key, **current);
                if (!v) {
                    made = T{};
                    return current;  // unreadable: keep what is stored
                }
                made = function(true, std::as_const(*v));
            } else {
                made = function(false, T{});
            }
            auto stored = Make(key, made);
            return stored ? stored : current;
        });
        return made;
    }

    /// False when the key or value was refused (logged).
    template <class T>
    bool Save(const std::string& key, const T& value) {
        if (!KeyAccepted(key)) return false;
        auto stored = Make(key, value);
        if (!stored) return false;
        cache_.Set(key, *std::move(stored));
        return true;
    }
    /// Stores text that is already JSON written by this process, as it is: large values skip
    /// a parse and a second writing. False when the key was refused (logged).
    bool SaveJsonText(const std::string& key, std::string text) {
        if (!KeyAccepted(key)) return false;
        cache_.Set(key, PoolValue::FromText(std::move(text)));
        return true;
    }
    bool Delete(const std::string& key) { return cache_.Remove(key); }

    /// Raw stored text, for inspection.
    std::optional<std::string> StoredText(const std::string& key) const {
        auto stored = cache_.TryGetValue(key);
        if (!stored) return std::nullopt;
        return (*stored)->Text();
    }

    /// Writes the whole pool to the file; false when that failed (it is tried again next stop)
    /// or when the file found at start could not be read (it is kept, never written over).
    bool SaveData();
    void OnPostStop() override { SaveData(); }

    const ZFile& file() const { return file_; }

private:
    using Stored = PoolValue::Ptr;

    /// The value as stored; empty (logged) when it cannot be written as JSON. Numbers and
    /// flags always can: they are written only when the pool is saved.
    template <class T>
    static std::optional<Stored> Make(const std::string& key, const T& value) {
        if constexpr (std::is_arithmetic_v<T>) {
            return PoolValue::FromValue(nlohmann::json(value));
        } else {
            try {
                // Copying a value is recursive: one nested too deep is refused before it is.
                if constexpr (std::is_same_v<T, nlohmann::json>) {
                    if (detail::ValueDepth(value) > detail::MaxJsonDepth) {
                        Refuse(key, "nested too deep");
                        return std::nullopt;
                    }
                }
                nlohmann::json json(value);
                if (detail::ValueDepth(json) > detail::MaxJsonDepth) {
                    Refuse(key, "nested too deep");
                    return std::nullopt;
                }
                std::string text = json.dump();
                return PoolValue::FromBoth(std::move(json), std::move(text));
            } catch (const nlohmann::json::type_error&) {
                Refuse(key, "text is not valid UTF-8");
                return std::nullopt;
            }
        }
    }
    template <class T>
    static std::optional<T> Parse(const std::string& key, const PoolValue& stored) {
        std::string error;
        const nlohmann::json* value = stored.Value(error);
        if (value) {
            try {
                return value->get<T>();
            } catch (const std::exception& e) {
                error = e.what();
            }
        }
        engine::Log::Warning("Zorvan: stored value of " + Printable(key) + " unreadable: " + error);
        return std::nullopt;
    }
    /// Keys are written as JSON member names, so they must be UTF-8 too.
    static bool KeyAccepted(const std::string& key);
    static void Refuse(const std::string& key, const char* why);
    /// The key quoted, with bytes that are not UTF-8 shown as U+FFFD.
    static std::string Printable(const std::string& key);
    void Load();
    void SetAside(const std::string& why);

    ZFile file_;
    ZConcurrentDict<std::string, Stored> cache_;
    // The file found at start could not be read: saving would destroy what it holds.
    bool keepFile_ = false;
    // Saves come from the main thread and from workers (the send queue): one at a time, each
    // writing the pool as it stands when its turn comes, so the last save holds the newest pool.
    std::mutex saveMutex_;
};

}  // namespace publisher_sdk
