#pragma once

#include "engine/routine/Routine.h"
#include "publisher_sdk/core/sequences/Sequence.h"

namespace publisher_sdk {

/// Waits the given number of frames; zero or less ends at once.
class WaitForFrame : public Sequence<> {
public:
    explicit WaitForFrame(int frames) : frames_(frames) {}
    int frames() const { return frames_; }

protected:
    engine::Routine Enumerator() override;

private:
    int frames_;
};

}  // namespace publisher_sdk
