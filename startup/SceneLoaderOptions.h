#pragma once

#include <functional>

namespace startup {

/// One load request of the startup loader.
struct SceneLoaderOptions {
    /// Real seconds to wait before the load starts.
    float Delay = 0;
    /// Minimum real seconds, from the start of the load, before completion is reported.
    float Duration = 0;
    std::function<void()> OnCompleted;
    /// The load runs under a medium-rectangle advert: the panel hides its logo.
    bool IsShowMrec = false;
};

}  // namespace startup
