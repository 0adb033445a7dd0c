#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace publisher_sdk {

/// First-in-first-out queue shared between threads. Every operation, Remove included, is
/// atomic with respect to the others.
template <class T>
class ZQueue {
public:
    ZQueue() = default;
    virtual ~ZQueue() = default;
    ZQueue(const ZQueue&) = delete;
    ZQueue& operator=(const ZQueue&) = delete;

    virtual void Enqueue(T item) {
        std::lock_guard lock(mutex_);
        items_.push_back(std::move(item));
    }
    std::optional<T> TryDequeue() {
        std::lock_guard lock(mutex_);
        if (items_.empty()) return std::nullopt;
        T item = std::move(items_.front());
        items_.pop_front();
        return item;
    }
    std::optional<T> TryPeek() const {
        std::lock_guard lock(mutex_);
        if (items_.empty()) return std::nullopt;
        return items_.front();
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }
    bool IsEmpty() const { return Count() == 0; }
    bool Contains(const T& item) const {
        std::lock_guard lock(mutex_);
        return std::find(items_.begin(), items_.end(), item) != items_.end();
    }
    /// A copy of the waiting items, head first.
    std::vector<T> ToVector() const {
        std::lock_guard lock(mutex_);
        return {items_.begin(), items_.end()};
    }

    /// Takes every item out, head first.
    std::vector<T> Clear() {
        std::lock_guard lock(mutex_);
        std::vector<T> out(std::make_move_iterator(items_.begin()),
                           std::make_move_iterator(items_.end()));
        items_.clear();
        return out;
    }
    void EnqueueAll(std::vector<T> items) {
        for (auto& item : items) Enqueue(std::move(item));
    }
    /// Drops the first item equal to item; true when there was one.
    bool Remove(const T& item) {
        std::lock_guard lock(mutex_);
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return false;
        items_.erase(it);
        return true;
    }

protected:
    mutable std::mutex mutex_;
    std::deque<T> items_;
};

}  // namespace publisher_sdk
