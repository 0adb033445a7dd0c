#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace publisher_sdk {

template <class K, class Hash, class KeyEqual>
class LockMap;

/// Holds one key of a LockMap until destroyed. The owning thread may lock the same key again;
/// the key is free once every nested LockKey is gone.
template <class K, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class [[nodiscard]] LockKey {
public:
    LockKey(LockKey&& other) noexcept
        : lockMap_(std::exchange(other.lockMap_, nullptr)), key_(std::move(other.key_)) {}
    LockKey& operator=(LockKey&&) = delete;
    LockKey(const LockKey&) = delete;
    ~LockKey() {
        if (lockMap_ != nullptr) lockMap_->Unlock(key_);
    }
    const K& key() const { return key_; }

private:
    friend class LockMap<K, Hash, KeyEqual>;
    LockKey(LockMap<K, Hash, KeyEqual>* lockMap, K key) : lockMap_(lockMap), key_(std::move(key)) {}

    LockMap<K, Hash, KeyEqual>* lockMap_;
    K key_;
};

/// Holds the whole map: no other thread holds or takes a key until it is destroyed. Taken by a
/// thread that already holds keys, it holds nothing (see LockMap::LockAll).
template <class K, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class [[nodiscard]] LockAllKey {
public:
    LockAllKey(LockAllKey&& other) noexcept : lockMap_(std::exchange(other.lockMap_, nullptr)) {}
    LockAllKey& operator=(LockAllKey&&) = delete;
    LockAllKey(const LockAllKey&) = delete;
    ~LockAllKey() {
        if (lockMap_ != nullptr) lockMap_->UnlockAll();
    }
    /// False when the taker held keys and so could not wait for the others.
    bool exclusive() const { return lockMap_ != nullptr; }

private:
    friend class LockMap<K, Hash, KeyEqual>;
    explicit LockAllKey(LockMap<K, Hash, KeyEqual>* lockMap) : lockMap_(lockMap) {}

    LockMap<K, Hash, KeyEqual>* lockMap_;
};

/// Re-entrant per-key locks plus a whole-map lock. Keys are spread over shards so that threads
/// working on different keys rarely meet. A whole-map lock first stops threads that hold no key
/// from taking one, then waits until no other thread holds any key; a thread that already holds
/// keys may still take more meanwhile, so nested locking never deadlocks against it.
///
/// A thread that holds keys never waits for the whole map: whoever it would wait for (another
/// whole-map taker, or a thread blocked on one of its keys) may be waiting for it. Its LockAll
/// returns at once with a key that is not exclusive.
template <class K, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class LockMap {
public:
    using Key = LockKey<K, Hash, KeyEqual>;
    using AllKey = LockAllKey<K, Hash, KeyEqual>;

    explicit LockMap(std::size_t shardCount = 16, Hash hash = Hash(), KeyEqual equal = KeyEqual())
        : hash_(std::move(hash)), equal_(std::move(equal)), id_(NextId()) {
        shards_.reserve(std::max<std::size_t>(1, shardCount));
        for (std::size_t i = 0; i < std::max<std::size_t>(1, shardCount); ++i) {
            shards_.push_back(std::make_unique<Shard>());
        }
    }
    LockMap(const LockMap&) = delete;
    LockMap& operator=(const LockMap&) = delete;

    /// Empty when another thread holds the key or a whole-map lock keeps this thread out.
    std::optional<Key> TryLock(const K& key) {
        Shard& shard = ShardOf(key);
        std::lock_guard lock(shard.mutex);
        if (!Acquire(shard, key)) return std::nullopt;
        return Key(this, key);
    }

    Key Lock(const K& key) {
        Shard& shard = ShardOf(key);
        std::unique_lock lock(shard.mutex);
        while (!Acquire(shard, key)) {
            ++shard.waiters;
            shard.released.wait(lock);
            --shard.waiters;
        }
        return Key(this, key);
    }

    AllKey LockAll() {
        if (HeldHere() > 0) return AllKey(nullptr);
        const auto me = std::this_thread::get_id();
        {
            std::unique_lock lock(allMutex_);
            if (allOwner_ == me) {
                ++allDepth_;
                return AllKey(this);
            }
            allChanged_.wait(lock, [&] { return allDepth_ == 0; });
            allOwner_ = me;
            allDepth_ = 1;
            blockedAny_ = true;
        }
        for (auto& shard : shards_) {
            std::lock_guard lock(shard->mutex);
            shard->blockedBy = me;
        }
        keysBlocked_ = true;
        std::unique_lock lock(allMutex_);
        allChanged_.wait(lock, [&] { return holders_.load() == 0; });
        return AllKey(this);
    }

    /// True once a whole-map lock holds back new key locks, until it is released.
    bool IsLockAll() const { return keysBlocked_.load(); }

    /// Keys currently held by any thread.
    std::size_t HeldCount() const {
        std::size_t count = 0;
        for (const auto& shard : shards_) {
            std::lock_guard lock(shard->mutex);
            count += shard->held.size();
        }
        return count;
    }

private:
    friend class LockKey<K, Hash, KeyEqual>;
    friend class LockAllKey<K, Hash, KeyEqual>;

    struct Held {
        K key;
        std::thread::id owner;
        int depth;
    };
    struct Shard {
        std::mutex mutex;
        std::condition_variable released;
        std::vector<Held> held;  // few at a time: one per busy thread
        std::thread::id blockedBy;
        int waiters = 0;
    };

    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }

    // Keys this thread holds in this map, so a thread already inside may go on while a
    // whole-map lock waits for it.
    struct ThreadCount {
        std::uint64_t map;
        int count;
    };
    static std::vector<ThreadCount>& ThreadCounts() {
        thread_local std::vector<ThreadCount> counts;
        return counts;
    }
    int HeldHere() const {
        for (const auto& c : ThreadCounts()) {
            if (c.map == id_) return c.count;
        }
        return 0;
    }
    /// Returns the new count; entries that reach 0 are dropped.
    int AddHeldHere(int delta) {
        auto& counts = ThreadCounts();
        for (auto it = counts.begin(); it != counts.end(); ++it) {
            if (it->map != id_) continue;
            const int now = it->count += delta;
            if (now == 0) counts.erase(it);
            return now;
        }
        counts.push_back({id_, delta});
        return delta;
    }

    Shard& ShardOf(const K& key) { return *shards_[hash_(key) % shards_.size()]; }

    Held* Find(Shard& shard, const K& key) {
        for (auto& h : shard.held) {
            if (equal_(h.key, key)) return &h;
        }
        return nullptr;
    }

    // Called with the shard's mutex held.
    bool Acquire(Shard& shard, const K& key) {
        const auto me = std::this_thread::get_id();
        if (Held* h = Find(shard, key)) {
            if (h->owner != me) return false;
            ++h->depth;
            return true;
        }
        const bool blocked = shard.blockedBy != std::thread::id() && shard.blockedBy != me;
        if (blocked && HeldHere() == 0) return false;
        shard.held.push_back({key, me, 1});
        if (AddHeldHere(1) == 1) ++holders_;
        return true;
    }

    void Unlock(const K& key) {
        Shard& shard = ShardOf(key);
        bool lastOfThread = false;
        {
            std::lock_guard lock(shard.mutex);
            Held* h = Find(shard, key);
            if (h == nullptr || --h->depth > 0) return;
            *h = std::move(shard.held.back());
            shard.held.pop_back();
            if (AddHeldHere(-1) == 0) {
                --holders_;
                lastOfThread = true;
            }
            if (shard.waiters > 0) shard.released.notify_all();
        }
        if (lastOfThread && blockedAny_.load()) {
            std::lock_guard lock(allMutex_);
            allChanged_.notify_all();
        }
    }

    void UnlockAll() {
        {
            std::lock_guard lock(allMutex_);
            if (allDepth_ > 1) {
                --allDepth_;
                return;
            }
        }
        keysBlocked_ = false;
        for (auto& shard : shards_) {
            std::lock_guard lock(shard->mutex);
            shard->blockedBy = std::thread::id();
            shard->released.notify_all();
        }
        std::lock_guard lock(allMutex_);
        allDepth_ = 0;
        allOwner_ = std::thread::id();
        blockedAny_ = false;
        allChanged_.notify_all();
    }

    Hash hash_;
    KeyEqual equal_;
    std::uint64_t id_;
    std::vector<std::unique_ptr<Shard>> shards_;
    std::atomic<int> holders_{0};  // threads holding at least one key
    std::atomic<bool> blockedAny_{false};
    std::atomic<bool> keysBlocked_{false};
    mutable std::mutex allMutex_;
    std::condition_variable allChanged_;
    std::thread::id allOwner_;
    int allDepth_ = 0;
};

}  // namespace publisher_sdk
