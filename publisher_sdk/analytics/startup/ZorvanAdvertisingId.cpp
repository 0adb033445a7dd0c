/*
 * Keeps the advertising id in a mutex-guarded engine service, so readers get a copy from memory.
 * The start-up step fills it from the data pool, then overwrites it with the platform's answer and
 * stores that for the next launch.
 */
#include "publisher_sdk/analytics/startup/ZorvanAdvertisingId.h"

#include <mutex>

#include "engine/core/Service.h"
#include "platform/play_services/PlayServices.h"
#include "publisher_sdk/core/data/ZDataPool.h"
#include "publisher_sdk/core/data/ZPlayerInfoRepo.h"

namespace publisher_sdk {

namespace {
struct AdvertisingIdState {
    std::mutex mutex;
    std::string id;
};
}  // namespace

std::string ZorvanAdvertisingId::zorvanAdvertisingId() {
    // Looks the state up without creating it; before the first set the answer is empty.
    auto* state = engine::FindService<AdvertisingIdState>();
    if (state == nullptr) return {};
    std::lock_guard lock(state->mutex);
    return state->id;
}

void ZorvanAdvertisingId::SetZorvanAdvertisingId(std::string id) {
    auto& state = engine::Service<AdvertisingIdState>();
    std::lock_guard lock(state.mutex);
    state.id = std::move(id);
}

engine::Routine ZorvanAdvertisingId::Init() {
    auto& pool = ZDataPool::Instance();
    SetZorvanAdvertisingId(pool.GetOrSet<std::string>(ZORVAN_ADVERTISING_ID, ""));
    // If this throws, the lines below are skipped and the stored id stays in memory and in the
    // pool.
    const std::string id = platform::PlayServices::Get().AdvertisingId();
    SetZorvanAdvertisingId(id);
    pool.Save(ZORVAN_ADVERTISING_ID, id);
    ZPlayerInfoRepo::SelfDefine::SetProperty("advertisingId", id);
    co_yield nullptr;
}

}  // namespace publisher_sdk
