#include "publisher_sdk/core/ZGenerics.h"

#include <mutex>

#include "publisher_sdk/core/ServiceInterfaces.h"
#include "publisher_sdk/core/ZDataPool.h"
#include "publisher_sdk/core/ZThreadService.h"

namespace publisher_sdk::detail {

void RegisterCoreServices() {
    static std::once_flag once;
    std::call_once(once, [] {
        ZGenerics::Register<IPioneerService>("ZThreadService",
                                             [] { return std::make_shared<ZThreadService>(); });
        // The pool that is saved must be the one the SDK writes to.
        ZGenerics::Register<ITerminalService>("ZDataPool", [] { return ZDataPool::Shared(); });
    });
}

}  // namespace publisher_sdk::detail
