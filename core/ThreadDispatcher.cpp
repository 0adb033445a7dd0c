#include "core/ThreadDispatcher.h"

#include <utility>

namespace core {

std::atomic<ThreadDispatcher*> ThreadDispatcher::registered_{nullptr};

ThreadDispatcher::Queue& ThreadDispatcher::_executionQueue() {
    static Queue* queue = new Queue();  // NOLINT: lives for the process, as threads may
    return *queue;
}

ThreadDispatcher::~ThreadDispatcher() {
    ThreadDispatcher* self = this;
    registered_.compare_exchange_strong(self, nullptr);
}

ThreadDispatcher* ThreadDispatcher::Instance() {
    return registered_.load(std::memory_order_acquire);
}

void ThreadDispatcher::Awake() {
    // Touch the queue before any worker can race to make it.
    _executionQueue();
    SingletonDontDestroyMono::Awake();
    if (State().instance.Get() == this) registered_.store(this, std::memory_order_release);
}

void ThreadDispatcher::Enqueue(engine::Routine action) {
    auto routine = std::make_shared<engine::Routine>(std::move(action));
    Queue& queue = _executionQueue();
    std::lock_guard<std::recursive_mutex> hold(queue.lock);
    queue.items.push_back([routine](ThreadDispatcher& dispatcher) {
        dispatcher.StartCoroutine(std::move(*routine));
    });
}

void ThreadDispatcher::Enqueue(std::function<void()> action) {
    Enqueue(ActionWrapper(std::move(action)));
}

engine::Routine ThreadDispatcher::ActionWrapper(std::function<void()> callBack) {
    if (callBack) callBack();
    co_yield nullptr;
}

size_t ThreadDispatcher::PendingCount() {
    Queue& queue = _executionQueue();
    std::lock_guard<std::recursive_mutex> hold(queue.lock);
    return queue.items.size();
}

void ThreadDispatcher::Update() {
    Drain();
}

void ThreadDispatcher::Drain() {
    Queue& queue = _executionQueue();
    // Held while the items run: an item that queues more from this thread does not block, and
    // that work runs in this same drain. An error leaves with the lock released.
    std::lock_guard<std::recursive_mutex> hold(queue.lock);
    while (!queue.items.empty()) {
        Item item = std::move(queue.items.front());
        queue.items.pop_front();
        if (item) item(*this);
    }
}

}  // namespace core
