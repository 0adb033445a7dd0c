#pragma once

#include <memory>

#include "engine/routine/Routine.h"
#include "publisher_sdk/core/sequences/Sequence.h"

namespace publisher_sdk {

/// Waits for an engine wait instruction by running it as a routine of its own on the SDK host
/// object, so the engine's scheduler decides when it is over.
class YieldInstructionSequence : public Sequence<> {
public:
    explicit YieldInstructionSequence(engine::YieldInstruction instruction);

    const engine::YieldInstruction& YieldInstruction() const { return instruction_; }
    bool flag() const { return *flag_; }

protected:
    engine::Routine Enumerator() override;

private:
    engine::YieldInstruction instruction_;
    std::shared_ptr<bool> flag_ = std::make_shared<bool>(false);
};

}  // namespace publisher_sdk
