/*
 * Makes a run repeatable by fixing what it depends on: seed, wall clock, stored values, frame
 * steps and input. Record notes the start and Replay loads it from a file; both leave it in
 * start_, which Begin uses to set up the runtime. Attach then creates a recorder or a player,
 * FrameRan moves the clock after each frame, Finish takes the hash and Save writes the recording.
 * Begin must come before these, since it creates the clock FrameRan moves and the store Save
 * reads.
 */
#include "app/Session.h"

#include <cmath>

#include "app/SessionSettingsStore.h"
#include "engine/core/Random.h"
#include "engine/core/StateHash.h"
#include "engine/core/WallClock.h"
#include "engine/input/InputSystem.h"
#include "engine/settings/Settings.h"

namespace app {

Session::~Session() {
    // The clock goes back to the one before only if nobody replaced ours since.
    if (clock_ && &engine::WallClock::Current() == clock_.get()) {
        engine::WallClock::Use(previousClock_);
    }
}

std::unique_ptr<Session> Session::Record(const Options& options) {
    std::unique_ptr<Session> session(new Session());
    session->recordFile_ = options.record;
    engine::InputRecording& start = session->start_;
    start.seed = engine::Rng::EntropySeed();
    const engine::WallClock& now = engine::WallClock::Current();
    start.utcMilliseconds = now.UtcMilliseconds();
    start.zoneOffsetSeconds = now.ZoneOffsetSeconds();
    start.zoneName = now.ZoneName();
    // RunOptions looks up these same keys, so a name changed here must change there too. Save adds
    // "settings" later.
    start.start = {{"scene", options.scene},
                   {"openMenu", options.openMenu},
                   {"look", options.look},
                   {"prop", options.prop}};
    return session;
}

std::unique_ptr<Session> Session::Replay(const Options& options, std::string& error) {
    auto loaded = engine::InputRecording::Load(options.replay);
    if (!loaded.recording) {
        error = loaded.error;
        return nullptr;
    }
    std::unique_ptr<Session> session(new Session());
    session->replay_ = std::move(loaded.recording);
    session->start_ = *session->replay_;
    return session;
}

Options Session::RunOptions(const Options& given) const {
    if (!replay_) return given;
    Options o = given;
    const nlohmann::json& start = replay_->start;
    auto text = [&](const char* key) {
        // A missing key or a non-string value gives "", because get<std::string>() throws on
        // another type.
        return start.contains(key) && start[key].is_string() ? start[key].get<std::string>() : "";
    };
    o.headless = true;
    o.scene = text("scene");
    o.openMenu = text("openMenu");
    o.look = text("look");
    o.prop = text("prop");
    o.width = replay_->screenWidth;
    o.height = replay_->screenHeight;
    o.frames = static_cast<long>(replay_->frames);
    return o;
}

void Session::Begin(std::unique_ptr<engine::SettingsStore> playerStore) {
    engine::Random::InitState(start_.seed);
    clock_ = std::make_shared<engine::ManualWallClock>(start_.utcMilliseconds,
                                                       start_.zoneOffsetSeconds, start_.zoneName);
    previousClock_ = engine::WallClock::Use(clock_);
    std::unique_ptr<SessionSettingsStore> store;
    if (replay_) {
        const nlohmann::json& start = replay_->start;
        // A recording without settings passes a null value, which FromJson turns into an empty
        // store.
        store = SessionSettingsStore::FromJson(start.contains("settings") ? start["settings"]
                                                                          : nlohmann::json());
    } else {
        store = std::make_unique<SessionSettingsStore>(std::move(playerStore));
    }
    // Settings takes ownership on the next line, so the plain pointer is taken before the move.
    store_ = store.get();
    engine::Settings::Use(std::move(store));
    contributors_ = RegisterStateContributors(*store_);
}

void Session::Attach(engine::InputSystem& input, int width, int height) {
    if (replay_) {
        player_ = std::make_unique<engine::InputPlayer>(input, *replay_);
        return;
    }
    // Set before the recorder is made, because it is given start_ and Save takes the recorder's
    // recording, not start_.
    start_.screenWidth = width;
    start_.screenHeight = height;
    recorder_ = std::make_unique<engine::InputRecorder>(input, start_);
}

double Session::NextStep(double fallback) const {
    return player_ ? player_->NextStep() : fallback;
}

void Session::FrameRan(double seconds) {
    if (recorder_) recorder_->FrameRan(seconds);
    if (player_) player_->FrameRan();
    // From the start time rather than by adding rounded steps, so no drift builds up.
    elapsed_ += seconds;
    // Sixty steps of 1/60 s give 1000 ms; adding each step rounded to 17 ms would give 1020.
    clock_->SetUtcMilliseconds(start_.utcMilliseconds + std::llround(elapsed_ * 1000.0));
}

void Session::Finish() {
    hash_ = engine::StateHash::Compute();
}

// Without a recorder, as in a replay, nothing is written and the result is empty. The stored
// values are added only now because they are gathered key by key during the run.
std::string Session::Save() const {
    if (!recorder_) return {};
    engine::InputRecording recording = recorder_->recording();
    // The values the session read from the player's store, as they were when it first did.
    recording.start["settings"] = store_->InitialValues();
    return recording.Save(recordFile_);
}

}  // namespace app
