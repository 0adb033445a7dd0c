#pragma once

#include <functional>
#include <string_view>

namespace services {

/// Any thread: runs `work` during a coming frame on the main thread, through the dispatcher.
/// Without a dispatcher the work is dropped with an error line naming `what`.
void RunOnMainThread(std::string_view what, std::function<void()> work);

}  // namespace services
