#pragma once

union SDL_Event;

namespace engine {
class Runtime;
}

namespace app {

/// Relays what happens to the window to the runtime, as a phone relays what happens to the app:
/// hidden or minimised sends the pause notification (true), shown again sends it with false;
/// focus changes send the focus notification. Each change is sent once.
class WindowActivity {
public:
    explicit WindowActivity(engine::Runtime& runtime) : runtime_(runtime) {}

    void Handle(const SDL_Event& event);
    /// Nothing of the window can be seen: the loop draws nothing and the clocks stand still.
    bool Hidden() const { return hidden_; }
    /// True once after the window came back, so the loop leaves the hidden time out of its
    /// next frame.
    bool TakeResumed();

private:
    void SetHidden(bool hidden);
    void SetFocused(bool focused);

    engine::Runtime& runtime_;
    bool hidden_ = false;
    bool focused_ = true;
    bool resumed_ = false;
};

}  // namespace app
