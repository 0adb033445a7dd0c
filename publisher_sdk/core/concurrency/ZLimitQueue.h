#pragma once

#include <cstddef>
#include <mutex>
#include <utility>

#include "publisher_sdk/core/concurrency/ZQueue.h"

namespace publisher_sdk {

/// A queue that sheds its oldest items. An item is dropped only once more than maxSize wait,
/// so up to maxSize + 1 items are held.
template <class T>
class ZLimitQueue : public ZQueue<T> {
public:
    explicit ZLimitQueue(std::size_t maxSize) : maxSize_(maxSize) {}

    void Enqueue(T item) override {
        std::lock_guard lock(this->mutex_);
        if (this->items_.size() > maxSize_) this->items_.pop_front();
        this->items_.push_back(std::move(item));
    }

    std::size_t maxSize() const { return maxSize_; }

private:
    std::size_t maxSize_;
};

}  // namespace publisher_sdk
