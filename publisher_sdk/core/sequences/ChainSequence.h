#pragma once

#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "publisher_sdk/core/sequences/Sequence.h"

namespace publisher_sdk {

/// Runs its children one after another; the first child that fails fails the chain.
class ChainSequence : public Sequence<> {
public:
    explicit ChainSequence(std::vector<std::shared_ptr<Sequence<>>> sequences);

    const std::shared_ptr<Sequence<>>& runningSequence() const { return running_; }
    bool TryContinue() override;

protected:
    engine::Routine Enumerator() override;
    void OnException(std::exception_ptr error) override;

private:
    std::vector<std::shared_ptr<Sequence<>>> sequences_;
    std::shared_ptr<Sequence<>> running_;
};

}  // namespace publisher_sdk
