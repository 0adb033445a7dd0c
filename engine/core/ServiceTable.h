#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
/// One address per type: keys compare as pointers (hot paths look entries up every frame).
template <class T>
inline constexpr char kServiceKey = 0;

struct ServiceDeleter {
    void (*destroy)(void*) = nullptr;
    void operator()(void* p) const {
        if (destroy != nullptr) destroy(p);
    }
};
}  // namespace detail

/// The singletons, listener lists and caches of one runtime, one instance per type. Owned by the
/// `Runtime`, so a new runtime starts with none of the previous one's state. Lookups may come from
/// worker threads; an entry is made on first use and lives until the table is cleared.
class ServiceTable {
public:
    ServiceTable() = default;
    ~ServiceTable() { Clear(); }
    ServiceTable(const ServiceTable&) = delete;
    ServiceTable& operator=(const ServiceTable&) = delete;

    /// The entry of type T, default-constructed on first use. A constructor may itself look up
    /// other entries.
    template <class T>
    T& Get() {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (T* found = FindLocked<T>()) return *found;
        auto made = std::make_unique<T>();
        T& ref = *made;
        Put<T>(std::move(made));
        return ref;
    }

    /// The entry of type T, or null when there is none yet.
    template <class T>
    T* Find() {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        return FindLocked<T>();
    }

    /// Installs (or replaces) the entry of type T; a replaced entry is destroyed outside the lock.
    template <class T>
    T& Set(std::unique_ptr<T> value) {
        Holder old;
        T& ref = *value;
        {
            std::lock_guard<std::recursive_mutex> lock(mutex_);
            for (auto& e : entries_) {
                if (e.key == Key<T>()) {
                    old = std::move(e.object);
                    e.object = Wrap(std::move(value));
                    return ref;
                }
            }
            Put<T>(std::move(value));
        }
        return ref;
    }

    /// Destroys the entry of type T, if any.
    template <class T>
    void Remove() {
        Holder doomed;
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->key == Key<T>()) {
                doomed = std::move(it->object);
                entries_.erase(it);
                break;
            }
        }
    }

    /// Destroys every entry, the newest first. A destructor that looks up another entry still
    /// finds it (or makes a new one, destroyed in turn).
    void Clear() {
        for (;;) {
            Holder doomed;
            {
                std::lock_guard<std::recursive_mutex> lock(mutex_);
                if (entries_.empty()) return;
                doomed = std::move(entries_.back().object);
                entries_.pop_back();
            }
        }
    }

    size_t size() const {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        return entries_.size();
    }

private:
    using Deleter = detail::ServiceDeleter;
    using Holder = std::unique_ptr<void, Deleter>;
    struct Entry {
        const void* key;
        Holder object;
    };

    template <class T>
    static const void* Key() {
        return &detail::kServiceKey<T>;
    }
    template <class T>
    static Holder Wrap(std::unique_ptr<T> value) {
        return Holder(value.release(), Deleter{[](void* p) { delete static_cast<T*>(p); }});
    }
    template <class T>
    T* FindLocked() {
        for (auto& e : entries_) {
            if (e.key == Key<T>()) return static_cast<T*>(e.object.get());
        }
        return nullptr;
    }
    template <class T>
    void Put(std::unique_ptr<T> value) {
        entries_.push_back({Key<T>(), Wrap(std::move(value))});
    }

    mutable std::recursive_mutex mutex_;
    std::vector<Entry> entries_;
};

}  // namespace engine
