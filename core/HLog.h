#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace core {

/// The studio's logging front. It writes nothing in the game; a test or a debugging session can
/// attach an observer to see what would have been written. The observer belongs to the current
/// runtime.
class HLog {
public:
    using Observer = std::function<void(std::string_view level, const std::string& message)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    /// Returns the previous observer; an empty one detaches.
    static Observer SetObserver(Observer observer);
};

}  // namespace core
