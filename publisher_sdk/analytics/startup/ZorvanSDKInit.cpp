/*
 * A start-up step that only gives up one frame.
 */
#include "publisher_sdk/analytics/startup/ZorvanSDKInit.h"

namespace publisher_sdk {

engine::Routine ZorvanSDKInit::Init() {
    co_yield nullptr;
}

}  // namespace publisher_sdk
