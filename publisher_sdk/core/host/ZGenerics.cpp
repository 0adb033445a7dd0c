#include "publisher_sdk/core/host/ZGenerics.h"

#include <mutex>

#include "engine/core/Service.h"
#include "publisher_sdk/core/concurrency/ZThreadService.h"
#include "publisher_sdk/core/data/ZDataPool.h"
#include "publisher_sdk/core/host/ServiceInterfaces.h"

namespace publisher_sdk::detail {

namespace {
struct CoreServicesRegistered {
    std::once_flag once;
};
}  // namespace

void RegisterCoreServices() {
    std::call_once(engine::Service<CoreServicesRegistered>().once, [] {
        ZGenerics::Register<IPioneerService>("ZThreadService",
                                             [] { return std::make_shared<ZThreadService>(); });
        // The pool that is saved must be the one the SDK writes to.
        ZGenerics::Register<ITerminalService>("ZDataPool", [] { return ZDataPool::Shared(); });
    });
}

}  // namespace publisher_sdk::detail
