#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "publisher_sdk/core/actions/ActionOutcome.h"
#include "publisher_sdk/core/actions/ZAction.h"

namespace publisher_sdk {

/// Downloads a file in the background. The destination keeps its old content until the new
/// file is complete; a failed download leaves the action failed and never done. A download may
/// take as long as it needs while bytes keep arriving.
class FileGetRequest : public StartAction {
public:
    FileGetRequest(std::string url, std::filesystem::path destination);

    /// Connecting.
    std::chrono::milliseconds Timeout{100000};
    /// No byte for this long fails the download.
    std::chrono::milliseconds StallTimeout{30000};

    std::exception_ptr Exception() const override { return state_->outcome.Exception(); }
    bool Done() const override { return state_->outcome.Done(); }
    /// Returns at once; the transfer runs on the worker pool.
    void Invoke() override;
    /// Percent, 0..100.
    int progress() const { return state_->progress.load(); }

private:
    struct State {
        std::atomic<int> progress{0};
        detail::ActionOutcome<bool> outcome;
    };
    std::string url_;
    std::filesystem::path destination_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace publisher_sdk
