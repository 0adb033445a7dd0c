/*
 * Records a scripted session, replays it and compares the state hashes the program prints, so a
 * replay passes only if it ends in the same state. ScriptedPlayer supplies the input through a
 * hook that runs once the scene is loaded, Hash picks the result out of the output, and Lines and
 * Write let a test inspect a recording or alter it. Further tests cover the stored settings a
 * replay starts from and the recordings and paths that are refused before a run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Program.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/settings/SqliteSettingsStore.h"
#include "engine/testing/ScratchFolder.h"
#include "tests/app/ScopedEnvironment.h"

namespace {

using engine::InputEvent;
using engine::KeyCode;

// Has to stay above 340, the frame of the last scripted event, or the key release would not make
// it into the recording.
constexpr int kFrames = 360;

/// The program run in-process on LiquidLab, with a player scripted frame by frame: it holds the
/// water valve with the pointer across the end of the opening pour and tilts with the right
/// arrow key meanwhile.
class ReplayTest : public ::testing::Test {
protected:
    ReplayTest() {
        env.Set("MIXSIP_DATA_DIR", data.Path().string());
        env.Set("MIXSIP_CONTENT_DIR", MIXSIP_SOURCE_DIR "/content");
    }

    int Run(const std::vector<std::string>& args, const app::ProgramHooks& hooks = {}) {
        out.str("");
        err.str("");
        return app::RunProgram(args, out, err, hooks);
    }

    /// The hex of the "state hash: " line, or "" without one.
    std::string Hash() const {
        // The label is 12 characters long, so the hex starts at at + 12 and runs to the newline.
        // With the label at 100 and the newline at 128 the length is 128 - 100 - 12 = 16. Without
        // a newline find gives npos, the length becomes huge, and substr stops at the end of the
        // text.
        std::string text = out.str();
        auto at = text.find("state hash: ");
        if (at == std::string::npos) return "";
        return text.substr(at + 12, text.find('\n', at) - at - 12);
    }

    app::ProgramHooks ScriptedPlayer() {
        app::ProgramHooks hooks;
        // The lookups are made inside the hook because the input system, the valve and the camera
        // belong to a run that has not begun when this method is called.
        hooks.sceneLoaded = [this] {
            auto* input = engine::InputSystem::Current();
            auto* valve = engine::GameObject::Find("Valve_Water");
            auto* camera = engine::Camera::main();
            // On failure ASSERT_TRUE returns from the lambda, which is allowed because the lambda
            // returns nothing. No script is connected then, and none of the pointers is used.
            ASSERT_TRUE(input && valve && camera) << "LiquidLab has a water valve and a camera";
            // The valve's place in the world is converted to screen coordinates, so the pointer
            // meets it wherever the camera shows it. The depth in z is not needed for a pointer.
            engine::Vector3 p = camera->WorldToScreenPoint(valve->transform().position());
            engine::Vector2 at{p.x, p.y};
            // Maps a frame number to the events queued in that frame. The pointer is down from 200
            // to 330 and the arrow key from 280 to 340, so valve and tilt act together between 280
            // and 330.
            std::map<int64_t, std::vector<InputEvent>> script = {
                {10, {InputEvent::PointerMove(at)}},
                {200, {InputEvent::PointerDown(0, at)}},
                {280, {InputEvent::KeyDown(KeyCode::RightArrow)}},
                {330, {InputEvent::PointerUp(0, at)}},
                {340, {InputEvent::KeyUp(KeyCode::RightArrow)}},
            };
            // The map is copied into the handler because the local one is gone once the hook
            // returns. A frame without an entry queues nothing.
            script_ = input->sampling.Connect([input, script](int64_t frame) {
                if (auto it = script.find(frame); it != script.end()) {
                    for (const auto& e : it->second) input->Queue(e);
                }
            });
        };
        return hooks;
    }

    // A recording holds one JSON value on each line, so lines are parsed separately. A line that
    // is not JSON makes parse throw, which fails the test; a file that cannot be opened gives an
    // empty list.
    std::vector<nlohmann::json> Lines(const std::string& file) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    void Write(const std::string& file, const std::vector<nlohmann::json>& lines) const {
        std::ofstream o(file);
        for (const auto& line : lines) o << line.dump() << "\n";
    }

    engine::testing::ScratchFolder data{"mixsip-replay"};
    app::testing::ScopedEnvironment env;
    std::ostringstream out;
    std::ostringstream err;
    engine::Connection script_;
};

TEST_F(ReplayTest, AScriptedLiquidLabSessionReplaysToTheSameHashAndAMovedEventChangesIt) {
    std::string file = (data / "lab.jsonl").string();
    ASSERT_EQ(Run({"--headless", "--scene", "LiquidLab", "--frames", std::to_string(kFrames),
                   "--record", file},
                  ScriptedPlayer()),
              0)
        << err.str();
    std::string recorded = Hash();
    // Sixteen hex digits are a 64-bit value. Checking the length first keeps two missing hashes,
    // both "", from passing as equal further down.
    ASSERT_EQ(recorded.size(), 16u) << out.str();

    auto lines = Lines(file);
    std::map<std::string, int> seen;
    for (const auto& line : lines) {
        // The start line and the end line have no event key and are passed over.
        if (line.contains("event")) ++seen[line["event"].get<std::string>()];
    }
    EXPECT_EQ(seen, (std::map<std::string, int>{{"PointerMove", 1},
                                                {"PointerDown", 1},
                                                {"PointerUp", 1},
                                                {"KeyDown", 1},
                                                {"KeyUp", 1}}))
        << "every scripted event was recorded once";
    EXPECT_EQ(lines.back(), (nlohmann::json{{"end", kFrames}}));

    // Neither scene nor frame count is given here; both come from the recording.
    ASSERT_EQ(Run({"--replay", file}), 0) << err.str();
    std::string first = Hash();
    ASSERT_EQ(Run({"--replay", file}), 0) << err.str();
    EXPECT_EQ(Hash(), first) << "two replays of one recording";
    EXPECT_EQ(first, recorded) << "the replay ends where the recorded session did";

    // The tilt starting one frame later turns the gravity of every particle a frame later.
    for (auto& line : lines) {
        // value gives "" for lines without an event key, so only the KeyDown line is moved, and by
        // a single frame.
        if (line.value("event", "") == "KeyDown") line["frame"] = line["frame"].get<int>() + 1;
    }
    std::string moved = (data / "moved.jsonl").string();
    Write(moved, lines);
    ASSERT_EQ(Run({"--replay", moved}), 0) << err.str();
    EXPECT_NE(Hash(), first);
    // Rules out that the hashes differ merely because the changed replay printed none.
    EXPECT_EQ(Hash().size(), 16u);
}

TEST_F(ReplayTest, AReplayStartsFromTheStoredValuesTheSessionReadAndLeavesThePlayersStoreAlone) {
    // An unrecorded run comes first, so the recorded session opens a store that an earlier session
    // has already used.
    ASSERT_EQ(Run({"--headless", "--scene", "Home", "--frames", "30"}), 0) << err.str();
    std::string file = (data / "home.jsonl").string();
    ASSERT_EQ(Run({"--headless", "--scene", "Home", "--frames", "30", "--record", file}), 0)
        << err.str();
    std::string recorded = Hash();
    nlohmann::json start = Lines(file).front()["start"];
    ASSERT_TRUE(start["settings"].contains("unlock_ingredient")) << start.dump();

    // The player moves on: a later session stored other unlocks.
    auto path = data / "settings.db";
    // Changes the player's own store between recording and replay. A replay that read the store
    // and not the recording would start from this empty list.
    engine::SqliteSettingsStore::Open(path)->SetString("unlock_ingredient", "[]");
    ASSERT_EQ(Run({"--replay", file}), 0) << err.str();
    EXPECT_EQ(Hash(), recorded);
    // The value is still the one written above, so the replay did not save its own state over it.
    EXPECT_EQ(engine::SqliteSettingsStore::Open(path)->GetString("unlock_ingredient"), "[]");
}

TEST_F(ReplayTest, ARecordingThatCannotBeReplayedIsOneLineAndNothingRuns) {
    std::ofstream(data / "garbage.jsonl") << "this is not json\n";
    // This line is valid JSON, so it gets past the check that stops garbage.jsonl and is refused
    // for its version.
    std::ofstream(data / "newer.jsonl")
        << R"({"recording":"mixsip input","version":99,"seed":1,"screen":[540,960],)"
           R"("wallClock":{"utcMs":0,"zoneOffset":0,"zone":"UTC"}})"
        << "\n";
    struct Case {
        std::string file;
        const char* says;
    };
    // The last case is the scratch folder itself: the path exists, so the answer must not be "no
    // such file".
    const Case cases[] = {
        {(data / "missing.jsonl").string(), "no such file"},
        {(data / "garbage.jsonl").string(), "line 1: not a JSON object"},
        {(data / "newer.jsonl").string(), "newer program"},
        {data.Path().string(), "not a file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run({"--replay", c.file}), 2) << c.file;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        std::string said = err.str();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        // An empty hash shows that no session ran to its end and reported a state.
        EXPECT_EQ(Hash(), "");
    }
    EXPECT_FALSE(std::filesystem::exists(data / "settings.db")) << "nothing ran";
}

TEST_F(ReplayTest, RecordingIntoAFolderThatIsNotThereIsRefusedBeforeTheRun) {
    EXPECT_EQ(Run({"--headless", "--scene", "LiquidLab", "--record",
                   (data / "no-such-folder" / "a.jsonl").string()}),
              2);
    EXPECT_NE(err.str().find("cannot save the recording"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(data / "settings.db"));
}

}  // namespace
