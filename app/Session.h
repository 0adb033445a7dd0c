#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "app/StateContributors.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputRecording.h"

namespace engine {
class InputSystem;
class ManualWallClock;
class SettingsStore;
class WallClock;
}  // namespace engine

namespace app {

class SessionSettingsStore;

/// A session that is recorded (`--record`) or replayed (`--replay`), made the same both times:
/// the random stream starts from a recorded seed, the wall clock is a manual one that moves by
/// each frame's step from the recorded time, the stored values start as the session first read
/// them, and frames advance by the recorded step. It ends with the state hash.
class Session {
public:
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// Records into `file` when the session ends; the seed is fresh.
    static std::unique_ptr<Session> Record(const Options& options);
    /// Loads `options.replay`; null with one line in `error` when it cannot be replayed.
    static std::unique_ptr<Session> Replay(const Options& options, std::string& error);

    /// The options a replay runs with: the recorded scene, menu, look and screen size,
    /// headless, for the recorded number of frames. Unchanged when recording.
    Options RunOptions(const Options& given) const;

    /// Before the start-up phases, in the runtime the session runs in: the seed, the wall
    /// clock and the settings store (`playerStore` is the player's own, used when recording).
    void Begin(std::unique_ptr<engine::SettingsStore> playerStore);
    /// Once the input system is installed, before the first frame; `width` x `height` is the
    /// screen the game draws into.
    void Attach(engine::InputSystem& input, int width, int height);
    /// The seconds the next frame advances by: `fallback` when recording.
    double NextStep(double fallback) const;
    void FrameRan(double seconds);
    /// After the last frame, before the quit notification: takes the state hash.
    void Finish();

    bool replaying() const { return replay_.has_value(); }
    std::optional<uint64_t> hash() const { return hash_; }
    /// Writes the recording; empty, or the line saying why it could not be written.
    std::string Save() const;

private:
    Session() = default;

    std::string recordFile_;
    std::optional<engine::InputRecording> replay_;
    engine::InputRecording start_;
    std::shared_ptr<engine::ManualWallClock> clock_;
    std::shared_ptr<engine::WallClock> previousClock_;
    const SessionSettingsStore* store_ = nullptr;
    std::unique_ptr<engine::InputRecorder> recorder_;
    std::unique_ptr<engine::InputPlayer> player_;
    StateContributors contributors_;
    double elapsed_ = 0;
    std::optional<uint64_t> hash_;
};

}  // namespace app
