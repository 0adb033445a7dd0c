/*
 * Captures input events as they are queued and queues them again at the same frame numbers. Both
 * classes work through signal callbacks that hold `this`; the player also refers to the caller's
 * recording, which must outlive it.
 */
#include "engine/input/InputRecorder.h"

namespace engine {

InputRecorder::InputRecorder(InputSystem& input, InputRecording recording)
    : recording_(std::move(recording)) {
    recording_.events.clear();
    recording_.steps.clear();
    recording_.frames = 0;
    tap_ = input.queued.Connect([this](const InputEvent& event, int64_t frame) {
        recording_.events.push_back({frame, event});
    });
}

void InputRecorder::FrameRan(double seconds) {
    // Stored only when the length changes: frames of 0.016, 0.016 and 0.033 give steps at frames 0
    // and 2.
    if (recording_.steps.empty() || recording_.steps.back().seconds != seconds) {
        recording_.steps.push_back({recording_.frames, seconds});
    }
    ++recording_.frames;
}

InputPlayer::InputPlayer(InputSystem& input, const InputRecording& recording)
    : recording_(recording) {
    feed_ = input.sampling.Connect([this, &input](int64_t frame) {
        const auto& events = recording_.events;
        while (next_ < events.size() && events[next_].frame <= frame) {
            // Frames are numbered from the input system's first sample, as when recorded.
            if (events[next_].frame == frame) input.Queue(events[next_].event);
            // Events for frames already past are skipped, not queued late.
            ++next_;
        }
    });
}

}  // namespace engine
