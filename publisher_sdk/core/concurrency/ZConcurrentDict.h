#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "publisher_sdk/core/concurrency/LockMap.h"

namespace publisher_sdk {

/// A concurrent map whose read-modify-write operations are atomic per key: each takes that
/// key's lock (re-entrant for the owning thread), so work on one key never blocks other keys.
/// Callbacks run with the key locked but no internal lock held, so they may call back into the
/// map; a callback that throws releases the key and the exception propagates.
///
/// A callback result of std::nullopt stands for "no value" and removes the key; a plain V
/// result is always stored.
template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class ZConcurrentDict {
public:
    using LockMapType = LockMap<K, Hash, KeyEqual>;

    static constexpr std::size_t DefaultConcurrencyLevel = 16;

    ZConcurrentDict() : ZConcurrentDict(DefaultConcurrencyLevel, 0) {}
    ZConcurrentDict(std::size_t concurrencyLevel, std::size_t capacity, Hash hash = Hash(),
                    KeyEqual equal = KeyEqual())
        : lockMap(concurrencyLevel, hash, equal), hash_(hash) {
        const std::size_t count = std::max<std::size_t>(1, concurrencyLevel);
        for (std::size_t i = 0; i < count; ++i) {
            shards_.push_back(std::make_unique<Shard>(capacity / count, hash, equal));
        }
    }
    explicit ZConcurrentDict(Hash hash, KeyEqual equal = KeyEqual())
        : ZConcurrentDict(DefaultConcurrencyLevel, 0, std::move(hash), std::move(equal)) {}
    ZConcurrentDict(std::initializer_list<std::pair<const K, V>> items) : ZConcurrentDict() {
        for (const auto& [k, v] : items) Add(k, v);
    }
    template <class Range>
    requires(!std::is_same_v<std::decay_t<Range>, ZConcurrentDict>) explicit ZConcurrentDict(
        const Range& items)
        : ZConcurrentDict() {
        for (const auto& [k, v] : items) Add(k, v);
    }
    ZConcurrentDict(const ZConcurrentDict&) = delete;
    ZConcurrentDict& operator=(const ZConcurrentDict&) = delete;

    // --- Reads: no key lock.

    std::optional<V> TryGetValue(const K& key) const {
        const Shard& shard = ShardOf(key);
        std::shared_lock lock(shard.mutex);
        auto it = shard.map.find(key);
        if (it == shard.map.end()) return std::nullopt;
        return it->second;
    }
    /// Throws std::out_of_range for a missing key, like std::unordered_map::at.
    V At(const K& key) const {
        auto value = TryGetValue(key);
        if (!value) throw std::out_of_range("ZConcurrentDict: no such key");
        return *std::move(value);
    }
    V GetOrDefault(const K& key, V orDefault) const {
        auto value = TryGetValue(key);
        return value ? *std::move(value) : std::move(orDefault);
    }
    bool ContainsKey(const K& key) const {
        const Shard& shard = ShardOf(key);
        std::shared_lock lock(shard.mutex);
        return shard.map.find(key) != shard.map.end();
    }
    std::size_t Count() const {
        std::size_t count = 0;
        for (const auto& shard : shards_) {
            std::shared_lock lock(shard->mutex);
            count += shard->map.size();
        }
        return count;
    }
    bool IsEmpty() const { return Count() == 0; }
    /// A copy of the entries; each shard is read at one moment, the whole map is not.
    std::vector<std::pair<K, V>> Snapshot() const {
        std::vector<std::pair<K, V>> out;
        for (const auto& shard : shards_) {
            std::shared_lock lock(shard->mutex);
            out.insert(out.end(), shard->map.begin(), shard->map.end());
        }
        return out;
    }
    std::vector<K> Keys() const {
        std::vector<K> out;
        for (auto& [k, v] : Snapshot()) out.push_back(k);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        for (auto& [k, v] : Snapshot()) out.push_back(v);
        return out;
    }

    // --- Per-key atomic operations.

    /// function(current or nullopt) gives the new value; nullopt removes the key.
    template <class F>
    std::optional<V> Compute(const K& key, F&& function) {
        auto held = lockMap.Lock(key);
        const std::optional<V> current = TryGetValue(key);
        std::optional<V> result = function(current);
        if (result) {
            Store(key, *result);
        } else {
            Erase(key);
        }
        return result;
    }

    /// Value form (ifPresent returns V or optional<V>): {found, new value}. Action form
    /// (ifPresent returns void): found.
    template <class F>
    auto ComputeIfPresent(const K& key, F&& ifPresent) {
        auto held = lockMap.Lock(key);
        auto current = TryGetValue(key);
        if constexpr (std::is_void_v<std::invoke_result_t<F, const V&>>) {
            if (!current) return false;
            ifPresent(std::as_const(*current));
            return true;
        } else {
            if (!current) return std::pair<bool, std::optional<V>>{false, std::nullopt};
            std::optional<V> result = ifPresent(std::as_const(*current));
            if (result) {
                Store(key, *result);
            } else {
                Erase(key);
            }
            return std::pair<bool, std::optional<V>>{true, std::move(result)};
        }
    }

    /// Value form: {computed, value} where value is the stored one when present. Action form:
    /// computed.
    template <class F>
    auto ComputeIfAbsent(const K& key, F&& ifAbsent) {
        auto held = lockMap.Lock(key);
        auto current = TryGetValue(key);
        if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
            if (current) return false;
            ifAbsent();
            return true;
        } else {
            if (current) return std::pair<bool, std::optional<V>>{false, std::move(current)};
            std::optional<V> result = ifAbsent();
            if (result) Store(key, *result);
            return std::pair<bool, std::optional<V>>{true, std::move(result)};
        }
    }

    /// The stored value; on a miss, stores orSet unless another thread stored a value first.
    V GetOrSet(const K& key, V orSet) {
        if (auto value = TryGetValue(key)) return *std::move(value);
        auto held = lockMap.Lock(key);
        if (auto value = TryGetValue(key)) return *std::move(value);
        Store(key, orSet);
        return orSet;
    }

    /// Stores value only when the key is present; false (and nothing stored) otherwise.
    bool Replace(const K& key, V value) {
        if (!ContainsKey(key)) return false;
        auto held = lockMap.Lock(key);
        if (!ContainsKey(key)) return false;
        Store(key, std::move(value));
        return true;
    }

    void Set(const K& key, V value) {
        auto held = lockMap.Lock(key);
        Store(key, std::move(value));
    }
    /// Overwrites an existing value.
    void Add(const K& key, V value) { Set(key, std::move(value)); }

    /// Stores only when absent.
    bool TryAdd(const K& key, V value) {
        auto held = lockMap.Lock(key);
        if (ContainsKey(key)) return false;
        Store(key, std::move(value));
        return true;
    }

    bool Remove(const K& key) {
        auto held = lockMap.Lock(key);
        return Erase(key);
    }
    std::optional<V> TryRemove(const K& key) {
        auto held = lockMap.Lock(key);
        auto value = TryGetValue(key);
        if (value) Erase(key);
        return value;
    }

    bool Contains(const std::pair<K, V>& item) const requires std::equality_comparable<V> {
        auto held = lockMap.Lock(item.first);
        auto value = TryGetValue(item.first);
        return value && *value == item.second;
    }

    /// Waits until no other thread holds a key, then empties the map. From inside a callback
    /// (this thread holds a key) it empties the map at once, shard by shard: it cannot wait for
    /// threads that may be waiting for it, so their operations in flight may land after it.
    void Clear() {
        auto all = lockMap.LockAll();
        for (auto& shard : shards_) {
            std::unique_lock lock(shard->mutex);
            shard->map.clear();
        }
    }

    mutable LockMapType lockMap;

private:
    struct Shard {
        Shard(std::size_t capacity, const Hash& hash, const KeyEqual& equal)
            : map(capacity, hash, equal) {}
        mutable std::shared_mutex mutex;
        std::unordered_map<K, V, Hash, KeyEqual> map;
    };

    Shard& ShardOf(const K& key) { return *shards_[hash_(key) % shards_.size()]; }
    const Shard& ShardOf(const K& key) const { return *shards_[hash_(key) % shards_.size()]; }

    void Store(const K& key, V value) {
        Shard& shard = ShardOf(key);
        std::unique_lock lock(shard.mutex);
        shard.map.insert_or_assign(key, std::move(value));
    }
    bool Erase(const K& key) {
        Shard& shard = ShardOf(key);
        std::unique_lock lock(shard.mutex);
        return shard.map.erase(key) > 0;
    }

    Hash hash_;
    std::vector<std::unique_ptr<Shard>> shards_;
};

/// The same map under its second name.
template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class ZConcurrentDictionary : public ZConcurrentDict<K, V, Hash, KeyEqual> {
public:
    using ZConcurrentDict<K, V, Hash, KeyEqual>::ZConcurrentDict;
};

}  // namespace publisher_sdk
