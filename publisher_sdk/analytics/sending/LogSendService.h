#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Signal.h"
#include "publisher_sdk/analytics/sending/DataWrapper.h"
#include "publisher_sdk/core/actions/RepeatAction.h"

namespace publisher_sdk {

/// Holds the envelopes waiting for the warehouse and posts them in batches. The waiting list
/// is mirrored into the data pool ("Request_Queue") and the pool's file each time it changes,
/// so a killed app loses nothing that was queued; the next launch sends it.
class LogSendService {
public:
    static constexpr const char* CachedRequestList = "Request_Queue";
    /// One more than this may wait; the oldest is dropped first.
    static constexpr std::size_t SizeLimit = 100;
    static constexpr std::chrono::milliseconds FlushInterval{15000};
    /// A batch whose readable-looking replies cannot be read this many times is dropped.
    static constexpr int MaxUnreadableReplies = 3;

    /// The current runtime's service, made (with its stored queue and its flush) on first use.
    static LogSendService& Instance();

    /// Any thread.
    void Enqueue(DataWrapper envelope);
    /// One batch of everything waiting (blocking: the flush action runs it on a worker).
    void FlushQueue();

    /// The waiting envelopes, oldest first.
    std::vector<DataWrapper> Waiting() const;
    std::size_t Count() const;
    const std::shared_ptr<RepeatAction>& flushing() const { return flushing_; }

    LogSendService() = default;
    LogSendService(const LogSendService&) = delete;
    LogSendService& operator=(const LogSendService&) = delete;

private:
    struct Entry {
        std::shared_ptr<const DataWrapper> envelope;
        int unreadableReplies = 0;
    };

    void Start(const std::weak_ptr<LogSendService>& self);
    void LoadStored();
    /// Writes the waiting list through the pool; call with persistMutex_ held.
    void PersistLocked();
    void Remove(const std::vector<std::shared_ptr<const DataWrapper>>& sent);
    void CountUnreadable(const std::vector<std::shared_ptr<const DataWrapper>>& sent);

    mutable std::mutex queueMutex_;
    std::deque<Entry> waitingQueue_;
    // Orders the writes of the list, so an older list never overwrites a newer one.
    std::mutex persistMutex_;
    // One batch at a time: a second flush would post the same envelopes again.
    std::mutex flushMutex_;
    std::shared_ptr<RepeatAction> flushing_;
    engine::Connection onStop_;
};

}  // namespace publisher_sdk
