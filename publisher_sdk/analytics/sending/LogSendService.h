#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Signal.h"
#include "publisher_sdk/analytics/sending/DataWrapper.h"
#include "publisher_sdk/core/actions/RepeatAction.h"

namespace publisher_sdk {

/// Holds the envelopes waiting for the warehouse and posts them in batches. The waiting list
/// is mirrored into the data pool ("Request_Queue") and the pool's file after each change: a
/// worker writes it right away, one write carrying every change made before it started; from
/// the stop until the game continues, the caller writes it. A killed app loses nothing whose
/// write had completed; the next launch sends it.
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

    /// Blocks until the changes made before the call are in the file; false when that write
    /// failed (the next change or the stop tries again).
    bool AwaitWritten();
    /// Changes made to the waiting list so far, and how many of them the file holds.
    std::uint64_t Changes() const;
    std::uint64_t WrittenChanges() const;

    /// The waiting envelopes, oldest first.
    std::vector<DataWrapper> Waiting() const;
    std::size_t Count() const;
    const std::shared_ptr<RepeatAction>& flushing() const { return flushing_; }

    LogSendService() = default;
    LogSendService(const LogSendService&) = delete;
    LogSendService& operator=(const LogSendService&) = delete;

private:
    using Envelope = std::shared_ptr<const DataWrapper>;
    struct Entry {
        Envelope envelope;
        int unreadableReplies = 0;
    };

    void Start(const std::weak_ptr<LogSendService>& self);
    void LoadStored();
    /// Counts a change; call with queueMutex_ held. True when no writer is scheduled or
    /// running, so one must be.
    bool ChangedLocked();
    void ScheduleWrite();
    /// The scheduled writer: writes until no change is left that its last write missed.
    void WriteWhileChanged();
    /// Writes the waiting list through the pool unless a write already holds it (always: the
    /// stop, which also retries a write that failed). Gives the newest change it looked at.
    std::uint64_t Write(bool always);
    /// The list as the file stores it, from each envelope's text made once.
    std::string ListText(const std::vector<Envelope>& waiting);
    void Remove(const std::vector<Envelope>& sent);
    void CountUnreadable(const std::vector<Envelope>& sent);

    std::weak_ptr<LogSendService> self_;
    mutable std::mutex queueMutex_;
    std::deque<Entry> waitingQueue_;
    std::uint64_t changes_ = 0;
    bool writeScheduled_ = false;  // a writer is scheduled or running
    // One write at a time, each taking the list when it starts: an older list never
    // overwrites a newer one.
    std::mutex persistMutex_;
    std::unordered_map<Envelope, std::string> storedText_;  // persistMutex_
    mutable std::mutex writtenMutex_;
    std::condition_variable writeDone_;
    std::uint64_t written_ = 0;    // the newest change the file holds
    std::uint64_t attempted_ = 0;  // the newest change a finished write tried
    // One batch at a time: a second flush would post the same envelopes again.
    std::mutex flushMutex_;
    std::shared_ptr<RepeatAction> flushing_;
    // Stopped, the app may be killed any moment: a worker's write could come too late.
    std::atomic<bool> stopped_{false};
    engine::Connection onStop_;
    engine::Connection onContinue_;
};

}  // namespace publisher_sdk
