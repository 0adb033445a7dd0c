#pragma once

#include <memory>
#include <vector>

#include "engine/routine/Routine.h"
#include "publisher_sdk/core/sequences/Sequence.h"

namespace publisher_sdk {

/// Steps all its children side by side; it ends when every child is done and fails as soon as
/// one child fails.
class MultiSequence : public Sequence<> {
public:
    explicit MultiSequence(std::vector<std::shared_ptr<Sequence<>>> sequences);

    /// Steps this sequence once a frame until any child is done, then cancels the others.
    engine::Routine WaitOne();
    bool TryContinue() override;
    const std::vector<std::shared_ptr<Sequence<>>>& sequences() const { return sequences_; }

protected:
    engine::Routine Enumerator() override;
    void OnException(std::exception_ptr error) override;

private:
    std::vector<std::shared_ptr<Sequence<>>> sequences_;
};

}  // namespace publisher_sdk
