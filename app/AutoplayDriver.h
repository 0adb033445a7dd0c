#pragma once

#include <cstddef>
#include <string>

namespace engine {
class RenderDevice;
}

namespace app {

/// `--autoplay MODE`: a level played from the home screen by the level autoplay (pointer and
/// key input only, so `--record` keeps it), its steps logged as they happen; the run ends a
/// second after the drink is finished or the play failed. With `--autoplay-shots DIR` it saves
/// DIR/level-filling.png while the last valve pours and DIR/level-empty.png once drunk.
class AutoplayDriver {
public:
    AutoplayDriver(std::string mode, std::string shotsFolder, int frameRate);

    /// Call after each frame: begins the play on the first, logs new steps, takes the shots.
    void AfterFrame(engine::RenderDevice& device);
    bool enabled() const { return !mode_.empty(); }
    /// The play ended and its last second ran.
    bool done() const { return done_; }
    bool failed() const { return failed_; }

private:
    void Shoot(engine::RenderDevice& device, const char* name);

    std::string mode_;
    std::string shots_;
    int frameRate_;
    bool begun_ = false;
    bool done_ = false;
    bool failed_ = false;
    size_t logged_ = 0;
    long homeFrames_ = 0;
    long framesSinceStep_ = 0;
    long framesSinceEnd_ = -1;
    bool pouring_ = false;
};

}  // namespace app
