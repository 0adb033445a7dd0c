#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "publisher_sdk/core/ActionOutcome.h"
#include "publisher_sdk/core/ZAction.h"

namespace publisher_sdk {

/// Downloads a file in the background. The destination keeps its old content until the new
/// file is complete; a failed download leaves the action failed and never done.
class FileGetRequest : public StartAction {
public:
    FileGetRequest(std::string url, std::filesystem::path destination);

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
