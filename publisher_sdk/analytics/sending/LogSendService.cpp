/*
 * Keeps analytics envelopes in a queue until the warehouse accounts for them, with a stored copy
 * that survives a restart. Enqueue adds an envelope and gets the queue written, usually on a
 * worker; a repeating flush posts the whole queue as one batch and removes what was answered. The
 * counter changes_ numbers each change to the queue, and written_ and attempted_ tell how far
 * saving has come. Locks are taken in the order flushMutex_, persistMutex_, queueMutex_,
 * writtenMutex_, and neither the network nor the file is used while queueMutex_ is held.
 */
#include "publisher_sdk/analytics/sending/LogSendService.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "publisher_sdk/analytics/config/AnalyticConfig.h"
#include "publisher_sdk/analytics/sending/BatchWrapper.h"
#include "publisher_sdk/analytics/sending/DwhConstants.h"
#include "publisher_sdk/core/actions/HttpCall.h"
#include "publisher_sdk/core/concurrency/SdkWorkers.h"
#include "publisher_sdk/core/data/ZDataPool.h"
#include "publisher_sdk/core/host/ZGameObj.h"

namespace publisher_sdk {

namespace {

struct SendServiceSlot {
    std::mutex mutex;
    std::shared_ptr<LogSendService> service;
};

using Sent = std::vector<std::shared_ptr<const DataWrapper>>;
using ErrorHandler = nlohmann::json::error_handler_t;

// Compares pointers, not contents, so two messages with equal text remain distinct.
bool Contains(const Sent& sent, const std::shared_ptr<const DataWrapper>& envelope) {
    return std::find(sent.begin(), sent.end(), envelope) != sent.end();
}

}  // namespace

LogSendService& LogSendService::Instance() {
    auto& slot = engine::Service<SendServiceSlot>();
    std::lock_guard lock(slot.mutex);
    if (!slot.service) {
        slot.service = std::make_shared<LogSendService>();
        // Runs under the slot's mutex, so Start must not call Instance. The slot already owns the
        // service here, which lets the weak pointer be locked.
        slot.service->Start(slot.service);
    }
    return *slot.service;
}

// The callbacks hold only a weak pointer, so they neither keep the service alive nor touch it once
// it is gone. Stored envelopes are loaded before the first flush is scheduled.
void LogSendService::Start(const std::weak_ptr<LogSendService>& self) {
    self_ = self;
    LoadStored();
    flushing_ = std::make_shared<RepeatAction>(
        [self] {
            if (auto service = self.lock()) service->FlushQueue();
        },
        FlushInterval);
    flushing_->Schedule();
    // Written here and now: a write still waiting for a worker may never run, and this
    // catches one that failed meanwhile.
    onStop_ = ZGameObj::OnGameStop().Add([self] {
        if (auto service = self.lock()) {
            service->stopped_ = true;
            service->Write(true);
        }
    });
    onContinue_ = ZGameObj::OnGameContinue().Add([self] {
        if (auto service = self.lock()) service->stopped_ = false;
    });
}

void LogSendService::LoadStored() {
    const auto stored =
        ZDataPool::Instance().GetOrDefault<nlohmann::json>(CachedRequestList, nullptr);
    if (stored.is_null()) return;
    if (!stored.is_array()) {
        engine::Log::Error("Zorvan: stored analytics queue is not a list; starting empty");
        return;
    }
    // changes_ is not raised, since these envelopes came from the stored list. Unreadable items
    // are skipped one by one.
    std::lock_guard lock(queueMutex_);
    for (const auto& item : stored) {
        if (auto envelope = DataWrapper::FromJson(item)) {
            waitingQueue_.push_back({std::make_shared<const DataWrapper>(std::move(*envelope))});
        }
    }
}

void LogSendService::Enqueue(DataWrapper envelope) {
    auto queued = std::make_shared<const DataWrapper>(std::move(envelope));
    Envelope dropped;
    bool schedule = false;
    {
        std::lock_guard lock(queueMutex_);
        if (waitingQueue_.size() > SizeLimit) {
            // Moved out so that the logging happens after the lock is released.
            dropped = std::move(waitingQueue_.front().envelope);
            waitingQueue_.pop_front();
        }
        waitingQueue_.push_back({std::move(queued)});
        schedule = ChangedLocked();
    }
    if (dropped) {
        engine::Log::Error("Zorvan: analytics queue full, dropped the oldest message (" +
                           dropped->event + ")");
    }
    if (stopped_) {
        // Written here and now; as the writer when none was running, so later changes
        // schedule one again.
        if (schedule) {
            WriteWhileChanged();
        } else {
            Write(false);
        }
    } else if (schedule) {
        ScheduleWrite();
    }
}

// Call with queueMutex_ held. True means no writer was scheduled, and the caller must now start
// WriteWhileChanged, which alone clears the flag.
bool LogSendService::ChangedLocked() {
    ++changes_;
    return !std::exchange(writeScheduled_, true);
}

void LogSendService::ScheduleWrite() {
    // The caller is usually the main thread: the pool and the file are written on a worker.
    const bool submitted = SdkWorkers::Submit([self = self_] {
        if (auto service = self.lock()) service->WriteWhileChanged();
    });
    if (!submitted) WriteWhileChanged();  // shutting down: no worker will take it
}

void LogSendService::WriteWhileChanged() {
    // One writer at a time takes every change made while it wrote: a change during a write
    // wakes no second worker to wait for the first.
    for (;;) {
        const std::uint64_t taken = Write(false);
        std::lock_guard lock(queueMutex_);
        // If Write took change 7 and two messages arrived meanwhile, changes_ is 9 and the loop
        // writes again. The flag is cleared under the lock that guards changes_, so the next
        // Enqueue either is seen here or schedules a new writer.
        if (changes_ <= taken) {
            writeScheduled_ = false;
            return;
        }
    }
}

// Saves a snapshot of the queue and returns the number of the last change in it, even when saving
// failed. written_ then stays behind, so a later call tries again. With always set, it writes even
// if nothing changed.
std::uint64_t LogSendService::Write(bool always) {
    // Held for the whole write, so an older snapshot cannot overwrite a newer one; it also guards
    // storedText_.
    std::lock_guard persist(persistMutex_);
    std::vector<Envelope> waiting;
    std::uint64_t change = 0;
    {
        std::lock_guard lock(queueMutex_);
        // Changes from here on are not in this write.
        change = changes_;
        if (!always && change <= WrittenChanges()) return change;
        waiting.reserve(waitingQueue_.size());
        for (const auto& entry : waitingQueue_) waiting.push_back(entry.envelope);
    }
    auto& pool = ZDataPool::Instance();
    pool.SaveJsonText(CachedRequestList, ListText(waiting));
    const bool saved = pool.SaveData();
    if (!saved) engine::Log::Warning("Zorvan: analytics queue not written; it is kept in memory");
    {
        std::lock_guard lock(writtenMutex_);
        // Raised on failure as well, so AwaitWritten wakes up instead of waiting for a success
        // that may not come.
        attempted_ = std::max(attempted_, change);
        if (saved) written_ = std::max(written_, change);
    }
    writeDone_.notify_all();
    return change;
}

// Joins the envelopes into one JSON array, reusing the text made for the previous write, so only
// new envelopes are serialised. With A known and B new, A's text is moved over and B is dumped. An
// empty queue gives "[]".
std::string LogSendService::ListText(const std::vector<Envelope>& waiting) {
    std::unordered_map<Envelope, std::string> texts;
    std::string list = "[";
    for (const auto& envelope : waiting) {
        auto known = storedText_.find(envelope);
        // Moving is fine because each queued envelope has its own pointer and appears once.
        // Invalid UTF-8 is replaced, where the default handling would throw.
        std::string text = known != storedText_.end()
                               ? std::move(known->second)
                               : envelope->ToJson().dump(-1, ' ', false, ErrorHandler::replace);
        if (list.size() > 1) list += ',';
        list += text;
        texts.emplace(envelope, std::move(text));
    }
    list += ']';
    // Only the waiting keep their text, so a freed envelope is never mistaken for a new one.
    storedText_ = std::move(texts);
    return list;
}

// Waits only for changes made before the call. If the target is 5 and that write fails, attempted_
// reaches 5 while written_ stays lower, and the result is false.
bool LogSendService::AwaitWritten() {
    const std::uint64_t target = Changes();
    std::unique_lock lock(writtenMutex_);
    writeDone_.wait(lock, [&] { return attempted_ >= target || written_ >= target; });
    return written_ >= target;
}

std::uint64_t LogSendService::Changes() const {
    std::lock_guard lock(queueMutex_);
    return changes_;
}

std::uint64_t LogSendService::WrittenChanges() const {
    std::lock_guard lock(writtenMutex_);
    return written_;
}

void LogSendService::FlushQueue() {
    // Allows one flush at a time; two at once would post the same envelopes twice.
    std::lock_guard flush(flushMutex_);
    Sent sent;
    {
        std::lock_guard lock(queueMutex_);
        for (const auto& entry : waitingQueue_) sent.push_back(entry.envelope);
    }
    if (sent.empty()) return;
    // Switched off, the envelopes wait: nothing is lost if sending comes back on.
    if (AnalyticConfigs::Instance().zCoreAnalyticShouldNotSendLogToServer) return;

    // Plain pointers are enough, as sent shares ownership even if Enqueue drops an envelope during
    // the post.
    std::vector<const DataWrapper*> envelopes;
    for (const auto& envelope : sent) envelopes.push_back(envelope.get());
    HttpCall call;
    call.method = "POST";
    call.url = BatchWrapper::URL();
    call.jsonBody = BatchWrapper(envelopes).ToJsonText();
    call.timeoutSeconds = DwhConstants::TimeoutSeconds;
    const engine::HttpResponse response = call.Send();
    if (!response.Ok) {
        engine::Log::Warning("Zorvan: analytics batch not sent, kept for the next flush: " +
                             response.Error);
        return;
    }
    const auto account = BatchProcessResponse::Read(StripControlCharacters(response.Body));
    if (!account) {
        CountUnreadable(sent);
        return;
    }
    // Messages the server reports as failed are only logged; they leave the queue with the others
    // and are not sent again.
    for (const auto& error : account->errors) {
        engine::Log::Error(error.data +
                           " has been sent failed with the response of: " + error.exception);
    }
    Remove(sent);
}

void LogSendService::Remove(const Sent& sent) {
    {
        std::lock_guard lock(queueMutex_);
        // Matched by identity, not position: during the post Enqueue may have added envelopes or
        // dropped the front one.
        std::erase_if(waitingQueue_,
                      [&](const Entry& entry) { return Contains(sent, entry.envelope); });
        // Raised without ChangedLocked, because setting writeScheduled_ with no WriteWhileChanged
        // to clear it would stop later writes from being scheduled.
        ++changes_;  // written right below, by this thread
    }
    // On the flush's worker: written before the flush ends, so a kill after it resends less.
    Write(false);
}

// Limits how often a batch is resent when its reply cannot be read. The tally lives only in
// memory, as the stored list holds just the envelopes, so it starts over after a restart.
void LogSendService::CountUnreadable(const Sent& sent) {
    std::size_t dropped = 0;
    {
        std::lock_guard lock(queueMutex_);
        dropped = std::erase_if(waitingQueue_, [&](Entry& entry) {
            // Envelopes added during the post were not in this batch, so their tally must not
            // rise.
            if (!Contains(sent, entry.envelope)) return false;
            return ++entry.unreadableReplies >= MaxUnreadableReplies;
        });
        if (dropped > 0) ++changes_;  // written right below, by this thread
    }
    // Raised tallies alone do not change the stored list, so no write is needed.
    if (dropped == 0) {
        engine::Log::Warning("Zorvan: analytics batch reply unreadable, kept for the next flush");
        return;
    }
    engine::Log::Error("Zorvan: dropped " + std::to_string(dropped) +
                       " analytics messages: the warehouse reply could not be read " +
                       std::to_string(MaxUnreadableReplies) + " times");
    Write(false);
}

std::vector<DataWrapper> LogSendService::Waiting() const {
    std::lock_guard lock(queueMutex_);
    std::vector<DataWrapper> out;
    // Copies the envelopes themselves, so the result does not change with the queue.
    for (const auto& entry : waitingQueue_) out.push_back(*entry.envelope);
    return out;
}

std::size_t LogSendService::Count() const {
    std::lock_guard lock(queueMutex_);
    return waitingQueue_.size();
}

}  // namespace publisher_sdk
