/*
 * Serves two settable device ids under one mutex, with both getters throwing while the service is
 * marked unavailable. Marking it so does not erase the ids, so they return once it is available
 * again.
 */
#include "platform/play_services/PlayServices.h"

#include <utility>

#include "engine/core/Service.h"

namespace platform {

PlayServices& PlayServices::Get() {
    return engine::Service<PlayServices>();
}

std::string PlayServices::AndroidId() {
    std::lock_guard lock(mutex_);
    if (!available_) throw std::runtime_error("play services unavailable");
    return androidId_;
}

std::string PlayServices::AdvertisingId() {
    std::lock_guard lock(mutex_);
    // Counted before the availability check, so calls that end in the exception are included.
    ++advertisingIdCalls_;
    if (!available_) throw std::runtime_error("play services unavailable");
    return advertisingId_;
}

void PlayServices::SetAndroidId(std::string id) {
    std::lock_guard lock(mutex_);
    androidId_ = std::move(id);
}

void PlayServices::SetAdvertisingId(std::string id) {
    std::lock_guard lock(mutex_);
    advertisingId_ = std::move(id);
}

void PlayServices::SetAvailable(bool available) {
    std::lock_guard lock(mutex_);
    available_ = available;
}

int PlayServices::AdvertisingIdCalls() const {
    std::lock_guard lock(mutex_);
    return advertisingIdCalls_;
}

}  // namespace platform
