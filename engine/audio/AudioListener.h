#pragma once

namespace engine {

/// What the player hears as a whole: the master volume and a pause over every source, on the
/// current runtime's audio system.
class AudioListener {
public:
    /// 0..1; 1 when no audio system is installed.
    static float volume();
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace engine
