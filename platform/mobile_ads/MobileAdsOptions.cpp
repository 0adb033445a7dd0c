/*
 * Keeps the flag as an atomic in a per-runtime service, so threads set and read it without a lock;
 * it starts false.
 */
#include "platform/mobile_ads/MobileAdsOptions.h"

#include <atomic>

#include "engine/core/Service.h"

namespace platform {

namespace {
struct Options {
    std::atomic<bool> raiseOnMain{false};
};
}  // namespace

void MobileAdsOptions::SetRaiseAdEventsOnMainThread(bool onMain) {
    engine::Service<Options>().raiseOnMain.store(onMain);
}

bool MobileAdsOptions::RaiseAdEventsOnMainThread() {
    return engine::Service<Options>().raiseOnMain.load();
}

}  // namespace platform
