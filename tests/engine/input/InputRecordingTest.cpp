/*
 * Checks that recorded input survives being written as text, parsed and played back. The main test
 * drives one runtime from a script while an InputRecorder listens, then feeds the parsed text to
 * an InputPlayer in a fresh runtime and compares what the game could read after each frame. Both
 * sides keep the same order: run the frame, report it with FrameRan, then sample the state. The
 * remaining tests cover an event queued after the last frame and the messages for malformed files.
 */
#include "engine/input/InputRecording.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

/// What the game could read in one frame, as text, so two runs compare line by line.
std::string Latched() {
    // Each key and button contributes three digits, for went down, is held and went up. Mouse
    // button 0 in the frame of its press reads "b0110": the button number, then 1, 1, 0. Numbers
    // print with the stream's default six significant digits, so smaller differences do not show.
    std::ostringstream s;
    for (KeyCode k : {KeyCode::Space, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A}) {
        s << KeyName(k) << Input::GetKeyDown(k) << Input::GetKey(k) << Input::GetKeyUp(k) << " ";
    }
    for (int b = 0; b < 3; ++b) {
        s << "b" << b << Input::GetMouseButtonDown(b) << Input::GetMouseButton(b)
          << Input::GetMouseButtonUp(b) << " ";
    }
    Vector3 p = Input::mousePosition();
    Vector2 w = Input::mouseScrollDelta();
    Vector3 g = Input::acceleration();
    s << "at " << p.x << "," << p.y << " wheel " << w.x << "," << w.y << " g " << g.x << "," << g.y
      << "," << g.z << " touches";
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch t = Input::GetTouch(i);
        s << " " << t.fingerId << ":" << static_cast<int>(t.phase) << "@" << t.position.x << ","
          << t.position.y;
    }
    // The clock is part of the line, so a replay with wrong step lengths fails even if the input
    // matches.
    s << " t " << Time::time();
    return s.str();
}

/// A session with every kind of event, taps shorter than a frame and frames of two lengths.
const std::multimap<int, InputEvent> kScript = {
    {1, InputEvent::PointerMove({10.25f, 20.5f})},
    {2, InputEvent::PointerDown(0, {11, 21})},
    {2, InputEvent::PointerUp(0, {11, 21})},
    {2, InputEvent::PointerDown(0, {12, 22})},
    {3, InputEvent::KeyDown(KeyCode::RightArrow)},
    {3, InputEvent::Scroll({0, -1.5f})},
    {5, InputEvent::TouchDown(7, {100.125f, 200})},
    {6, InputEvent::TouchMove(7, {101, 203.75f})},
    {6, InputEvent::KeyDown(KeyCode::Space)},
    {6, InputEvent::KeyUp(KeyCode::Space)},
    {8, InputEvent::TouchUp(7, {102, 204})},
    {8, InputEvent::PointerDown(1, {50, 60})},
    {9, InputEvent::PointerMove({0.1f, 1e-3f})},
    {10, InputEvent::PointerUp(1, {80, 60})},
    {10, InputEvent::KeyUp(KeyCode::RightArrow)},
    {11, InputEvent::Acceleration({0.25f, -0.75f, 0.1f})},
    {12, InputEvent::KeyDown(KeyCode::A)},
};
// Runs past the last scripted event, in frame 12, so that presses spread over several frames and
// one-frame states have time to play out.
constexpr int kFrames = 16;

// Frames 0 to 6 last 1/60 s and later ones 1/30 s. The single change is why the recording should
// hold two steps.
double StepOf(int frame) {
    return frame < 7 ? 1.0 / 60.0 : 1.0 / 30.0;
}

TEST(InputRecordingTest, APlayedRecordingLatchesWhatTheRecordedSessionDidFrameByFrame) {
    std::vector<std::string> live;
    std::string text;
    {
        // Lives in an inner block, so the recorded session is gone before the replay builds its
        // own runtime. Just `live` and `text` carry over.
        engine::testing::TestRuntime rt;
        InputSystem& input = InputSystem::Install();
        InputRecording start;
        start.seed = 77;
        start.screenWidth = 540;
        start.screenHeight = 960;
        // Attached before the first event is queued, so none is missed. The start values become
        // the header of the recording.
        InputRecorder recorder(input, start);
        for (int frame = 0; frame < kFrames; ++frame) {
            // Queued between frames, as the backend does.
            auto [from, to] = kScript.equal_range(frame);
            // A multimap keeps entries with equal keys in the order they were inserted, so down,
            // up, down in frame 2 are queued in that order.
            for (auto it = from; it != to; ++it) input.Queue(it->second);
            rt.frame(StepOf(frame));
            // Called after the frame with the same step the frame was given. Events queued from
            // here on belong to the next frame.
            recorder.FrameRan(StepOf(frame));
            live.push_back(Latched());
        }
        text = recorder.recording().ToText();
    }
    auto loaded = InputRecording::FromText(text);
    // Stops the test on failure, since the recording is dereferenced from here on.
    ASSERT_TRUE(loaded.recording) << loaded.error;
    EXPECT_EQ(loaded.recording->seed, 77u);
    EXPECT_EQ(loaded.recording->screenWidth, 540);
    EXPECT_EQ(loaded.recording->frames, kFrames);
    EXPECT_EQ(loaded.recording->steps.size(), 2u) << "a step is stored only when it changes";
    // Writing the parsed recording again must give identical text, which shows that positions such
    // as 0.1 and 0.001 pass through without loss.
    EXPECT_EQ(loaded.recording->ToText(), text);

    engine::testing::TestRuntime rt;
    InputSystem& input = InputSystem::Install();
    InputPlayer player(input, *loaded.recording);
    std::vector<std::string> replayed;
    // Nothing is queued by hand here: the input comes from the player, and so does the length of
    // each frame.
    while (!player.Finished()) {
        rt.frame(player.NextStep());
        player.FrameRan();
        replayed.push_back(Latched());
    }
    // Must hold before the loop below, which indexes both lists by the same number.
    ASSERT_EQ(replayed.size(), live.size());
    for (size_t i = 0; i < live.size(); ++i) EXPECT_EQ(replayed[i], live[i]) << "frame " << i;
}

TEST(InputRecordingTest, AnEventQueuedAfterTheLastFrameIsKeptButNeverPlayed) {
    engine::testing::TestRuntime rt;
    InputSystem& input = InputSystem::Install();
    InputRecording start;
    start.screenWidth = 64;
    start.screenHeight = 64;
    InputRecorder recorder(input, start);
    rt.frame();
    recorder.FrameRan(1.0 / 60);
    // One frame, number 0, has run, so this event is stored for frame 1.
    input.Queue(InputEvent::KeyDown(KeyCode::Escape));
    auto loaded = InputRecording::FromText(recorder.recording().ToText());
    ASSERT_TRUE(loaded.recording) << loaded.error;
    ASSERT_EQ(loaded.recording->events.size(), 1u);
    EXPECT_EQ(loaded.recording->events[0].frame, 1);

    engine::testing::TestRuntime replay;
    InputSystem& again = InputSystem::Install();
    InputPlayer player(again, *loaded.recording);
    replay.frame(player.NextStep());
    player.FrameRan();
    // The recording counts one frame, so playback ends after frame 0 and the key stored for frame
    // 1 stays unpressed.
    EXPECT_TRUE(player.Finished());
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

// The first line of a valid file. The line break is a separate ordinary literal, because a raw
// string would keep the backslash and the n as two characters.
const char* kHeader = R"({"recording":"mixsip input","version":1,"seed":5,"screen":[540,960],)"
                      R"("wallClock":{"utcMs":1000,"zoneOffset":3600,"zone":"CET"}})"
                      "\n";

TEST(InputRecordingTest, ABadFileIsRefusedWithItsLineAndWhatIsWrong) {
    const std::string head = kHeader;
    const std::string step = R"({"frame":0,"step":0.02})"
                             "\n";
    // Gives the number of frames. An event may lie on that number, as the test above shows, but
    // not beyond it: with 10 here, frame 11 is refused.
    const std::string end = R"({"end":10})"
                            "\n";
    struct Case {
        std::string text;
        // A part of the expected message, not all of it.
        const char* says;
    };
    // The cases go roughly in reading order: empty text, faults in the header, a file cut short,
    // bad events, bad frame numbers or steps, and a wrong ending. Where an event is at fault, the
    // lines around it are valid, so the message must be about that event. The value 1e999 is
    // proper JSON but too large for a double.
    const Case cases[] = {
        {"", "empty"},
        {"\n\n", "empty"},
        {"[1,2]\n", "line 1: not a JSON object"},
        {R"({"recording":"other"})"
         "\n",
         "not an input recording"},
        {R"({"recording":"mixsip input","version":2})"
         "\n",
         "newer program (version 2)"},
        {R"({"recording":"mixsip input","version":"1"})"
         "\n",
         "\"version\""},
        {R"({"recording":"mixsip input","version":1,"seed":-1})"
         "\n",
         "\"seed\""},
        {R"({"recording":"mixsip input","version":1,"seed":1,"screen":[0,960]})"
         "\n",
         "\"screen\""},
        {R"({"recording":"mixsip input","version":1,"seed":1,"screen":[5,9],"wallClock":{}})"
         "\n",
         "\"wallClock\""},
        {head + step, "stops before its end line"},
        {head + step + R"({"frame":1,"event":"KeyD)", "line 3: not a JSON object"},
        {head + step +
             R"({"frame":1,"event":"Jump"})"
             "\n" +
             end,
         "line 3: unknown event \"Jump\""},
        {head + step +
             R"({"frame":1,"event":"KeyDown","key":"F13"})"
             "\n" +
             end,
         "\"key\""},
        {head + step +
             R"({"frame":1,"event":"PointerDown","button":3,"at":[1,2]})"
             "\n" +
             end,
         "\"button\""},
        {head + step +
             R"({"frame":1,"event":"PointerMove","at":[1,"x"]})"
             "\n" +
             end,
         "\"at\""},
        {head + step +
             R"({"frame":1,"event":"PointerMove","at":[1e999,2]})"
             "\n" +
             end,
         "line 3"},
        {head + step +
             R"({"frame":1,"event":"Acceleration","g":[0,1]})"
             "\n" +
             end,
         "\"g\""},
        {head + step +
             R"({"frame":4,"event":"KeyDown","key":"A"})"
             "\n" +
             R"({"frame":3,"event":"KeyUp","key":"A"})"
             "\n" +
             end,
         "line 4: \"frame\" needs a whole number from 4"},
        {head + step +
             R"({"event":"KeyDown","key":"A"})"
             "\n" +
             end,
         "\"frame\""},
        {head +
             R"({"frame":0,"step":-0.5})"
             "\n" +
             end,
         "\"step\""},
        {head + end, "no frame step from frame 0"},
        {head + step +
             R"({"frame":11,"event":"KeyDown","key":"A"})"
             "\n" +
             end,
         "\"end\""},
        {head + step + end + step, "more after the end line"},
    };
    for (const auto& c : cases) {
        auto loaded = InputRecording::FromText(c.text, "t.jsonl");
        EXPECT_FALSE(loaded.recording) << c.text;
        EXPECT_NE(loaded.error.find(c.says), std::string::npos) << loaded.error;
        // Searching backwards from position 0 can match at the very start alone, so this tests for
        // a prefix. The name passed to FromText must appear in it.
        EXPECT_EQ(loaded.error.rfind("bad recording t.jsonl", 0), 0u) << loaded.error;
        // The message has to fit on one line, even when it quotes the input.
        EXPECT_EQ(loaded.error.find('\n'), std::string::npos) << loaded.error;
    }
    // The same header, step and end lines are accepted on their own, so the refusals above come
    // from what was added, changed or left out.
    auto good = InputRecording::FromText(head + step + end, "t.jsonl");
    ASSERT_TRUE(good.recording) << good.error;
    EXPECT_EQ(good.recording->zoneName, "CET");
    EXPECT_EQ(good.recording->zoneOffsetSeconds, 3600);
    EXPECT_EQ(good.recording->utcMilliseconds, 1000);
}

}  // namespace
}  // namespace engine
