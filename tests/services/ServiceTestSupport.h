#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/HLog.h"
#include "core/ThreadDispatcher.h"
#include "tests/platform/VendorTestSupport.h"

namespace vendor_test {

/// The vendors' runtime with the dispatcher their answers come back through.
class ServiceRuntime : public VendorRuntime {
public:
    ServiceRuntime() { rt.Create("ThreadDispatcher").AddComponent<core::ThreadDispatcher>(); }
    ~ServiceRuntime() {
        // Answers already handed to the dispatcher run here, not in the next test's runtime.
        Steps(2);
    }
};

/// The studio log's lines; the vendors' threads write to it too.
class StudioLog {
public:
    StudioLog() {
        previous_ = core::HLog::SetObserver([this](std::string_view level, const std::string& m) {
            std::lock_guard lock(mutex_);
            lines_.push_back(std::string(level) + ": " + m);
        });
    }
    ~StudioLog() { core::HLog::SetObserver(previous_); }

    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    bool Contains(std::string_view fragment) const {
        for (const auto& line : Lines()) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    core::HLog::Observer previous_;
};

}  // namespace vendor_test
