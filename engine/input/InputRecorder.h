#pragma once

#include "engine/core/Signal.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"

namespace engine {

/// Taps the events the backend queues into an input system, with the frame that latches each.
/// The loop reports every frame it runs, so the recording knows the clock steps and its length.
class InputRecorder {
public:
    /// `recording` carries the start (seed, screen, wall clock) the caller filled in.
    InputRecorder(InputSystem& input, InputRecording recording);

    /// After each frame, with the seconds it advanced the clocks by.
    void FrameRan(double seconds);
    const InputRecording& recording() const { return recording_; }

private:
    InputRecording recording_;
    Connection tap_;
};

/// Feeds a recording's events into an input system at the frames they were latched in, so the
/// game sees the same input.
class InputPlayer {
public:
    InputPlayer(InputSystem& input, const InputRecording& recording);

    /// The seconds the next frame must advance by, as recorded.
    double NextStep() const { return recording_.StepAt(frame_); }
    bool Finished() const { return frame_ >= recording_.frames; }
    void FrameRan() { ++frame_; }

private:
    const InputRecording& recording_;
    size_t next_ = 0;
    int64_t frame_ = 0;
    Connection feed_;
};

}  // namespace engine
