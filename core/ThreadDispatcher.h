#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>

#include "core/SingletonDontDestroyMono.h"
#include "engine/routine/Routine.h"

namespace core {

/// Hands work from any thread to the frame loop: queued items run, in the order they were
/// queued, during the dispatcher's next frame on the main thread. The queue is one for the
/// process; the first scene holds the dispatcher object.
class ThreadDispatcher : public SingletonDontDestroyMono<ThreadDispatcher> {
public:
    using Item = std::function<void(ThreadDispatcher&)>;

    ~ThreadDispatcher() override;

    /// Safe from any thread: the registered dispatcher, or null before it registered.
    static ThreadDispatcher* Instance();

    /// Any thread. The routine starts on the dispatcher when drained; its first step runs there.
    void Enqueue(engine::Routine action);
    /// Any thread. Runs inside the next drain.
    void Enqueue(std::function<void()> action);

    /// Runs `callBack` (if set), waits one frame, ends.
    static engine::Routine ActionWrapper(std::function<void()> callBack);

    /// Items waiting for a drain. Any thread.
    static size_t PendingCount();

protected:
    void Awake() override;
    void Update() override;

private:
    struct Queue {
        std::recursive_mutex lock;
        std::deque<Item> items;
    };
    /// Made on first use, never freed: background threads may still reach it at exit.
    static Queue& _executionQueue();
    static std::atomic<ThreadDispatcher*> registered_;

    void Drain();
};

}  // namespace core
