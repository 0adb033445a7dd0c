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
#include "publisher_sdk/core/data/ZDataPool.h"
#include "publisher_sdk/core/host/ZGameObj.h"

namespace publisher_sdk {

namespace {

struct SendServiceSlot {
    std::mutex mutex;
    std::shared_ptr<LogSendService> service;
};

using Sent = std::vector<std::shared_ptr<const DataWrapper>>;

bool Contains(const Sent& sent, const std::shared_ptr<const DataWrapper>& envelope) {
    return std::find(sent.begin(), sent.end(), envelope) != sent.end();
}

}  // namespace

LogSendService& LogSendService::Instance() {
    auto& slot = engine::Service<SendServiceSlot>();
    std::lock_guard lock(slot.mutex);
    if (!slot.service) {
        slot.service = std::make_shared<LogSendService>();
        slot.service->Start(slot.service);
    }
    return *slot.service;
}

void LogSendService::Start(const std::weak_ptr<LogSendService>& self) {
    LoadStored();
    flushing_ = std::make_shared<RepeatAction>(
        [self] {
            if (auto service = self.lock()) service->FlushQueue();
        },
        FlushInterval);
    flushing_->Schedule();
    // The list is written at every change; this catches a write that failed meanwhile.
    onStop_ = ZGameObj::OnGameStop().Add([self] {
        if (auto service = self.lock()) {
            std::lock_guard lock(service->persistMutex_);
            service->PersistLocked();
        }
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
    std::lock_guard lock(queueMutex_);
    for (const auto& item : stored) {
        if (auto envelope = DataWrapper::FromJson(item)) {
            waitingQueue_.push_back({std::make_shared<const DataWrapper>(std::move(*envelope))});
        }
    }
}

void LogSendService::Enqueue(DataWrapper envelope) {
    std::lock_guard persist(persistMutex_);
    std::shared_ptr<const DataWrapper> dropped;
    {
        std::lock_guard lock(queueMutex_);
        if (waitingQueue_.size() > SizeLimit) {
            dropped = waitingQueue_.front().envelope;
            waitingQueue_.pop_front();
        }
        waitingQueue_.push_back({std::make_shared<const DataWrapper>(std::move(envelope))});
    }
    if (dropped) {
        engine::Log::Error("Zorvan: analytics queue full, dropped the oldest message (" +
                           dropped->event + ")");
    }
    PersistLocked();
}

void LogSendService::PersistLocked() {
    nlohmann::json list = nlohmann::json::array();
    {
        std::lock_guard lock(queueMutex_);
        for (const auto& entry : waitingQueue_) {
            list.push_back(nlohmann::json::parse(entry.envelope->ToJsonText()));
        }
    }
    auto& pool = ZDataPool::Instance();
    pool.Save(CachedRequestList, list);
    if (!pool.SaveData()) {
        engine::Log::Warning("Zorvan: analytics queue not written; it is kept in memory");
    }
}

void LogSendService::FlushQueue() {
    std::lock_guard flush(flushMutex_);
    Sent sent;
    {
        std::lock_guard lock(queueMutex_);
        for (const auto& entry : waitingQueue_) sent.push_back(entry.envelope);
    }
    if (sent.empty()) return;
    // Switched off, the envelopes wait: nothing is lost if sending comes back on.
    if (AnalyticConfigs::Instance().zCoreAnalyticShouldNotSendLogToServer) return;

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
    for (const auto& error : account->errors) {
        engine::Log::Error(error.data +
                           " has been sent failed with the response of: " + error.exception);
    }
    Remove(sent);
}

void LogSendService::Remove(const Sent& sent) {
    std::lock_guard persist(persistMutex_);
    {
        std::lock_guard lock(queueMutex_);
        std::erase_if(waitingQueue_,
                      [&](const Entry& entry) { return Contains(sent, entry.envelope); });
    }
    PersistLocked();
}

void LogSendService::CountUnreadable(const Sent& sent) {
    std::lock_guard persist(persistMutex_);
    std::size_t dropped = 0;
    {
        std::lock_guard lock(queueMutex_);
        dropped = std::erase_if(waitingQueue_, [&](Entry& entry) {
            if (!Contains(sent, entry.envelope)) return false;
            return ++entry.unreadableReplies >= MaxUnreadableReplies;
        });
    }
    if (dropped == 0) {
        engine::Log::Warning("Zorvan: analytics batch reply unreadable, kept for the next flush");
        return;
    }
    engine::Log::Error("Zorvan: dropped " + std::to_string(dropped) +
                       " analytics messages: the warehouse reply could not be read " +
                       std::to_string(MaxUnreadableReplies) + " times");
    PersistLocked();
}

std::vector<DataWrapper> LogSendService::Waiting() const {
    std::lock_guard lock(queueMutex_);
    std::vector<DataWrapper> out;
    for (const auto& entry : waitingQueue_) out.push_back(*entry.envelope);
    return out;
}

std::size_t LogSendService::Count() const {
    std::lock_guard lock(queueMutex_);
    return waitingQueue_.size();
}

}  // namespace publisher_sdk
