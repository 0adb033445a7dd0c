/*
 * Checks the order in which a frame runs its phases, and how callbacks registered with a phase
 * join, leave and get timed. Callbacks and a probe component write to one shared journal, which
 * the tests compare with the expected sequence after stepping the runtime. A registration lives
 * only as long as the Connection returned for it, so each test holds its connections while it runs
 * frames.
 */
#include "engine/core/FramePhases.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

using testing::TestRuntime;

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// Notes its frame callbacks beside the phases'.
struct Probe : Component {
    // The component writes capitalised names and the phase callbacks lower-case ones, so "Update"
    // and "update" stay apart in the expected list.
    void Start() override { Journal().push_back("Start"); }
    void FixedUpdate() override { Journal().push_back("FixedUpdate"); }
    void Update() override { Journal().push_back("Update"); }
    void LateUpdate() override { Journal().push_back("LateUpdate"); }
};

class FramePhasesTest : public ::testing::Test {
protected:
    // The journal is static and outlives each test's fixture, so entries of an earlier test must
    // go first.
    void SetUp() override { Journal().clear(); }
    Connection Note(FramePhase phase, const std::string& name) {
        // The callback captures name by value, because the reference may point at a temporary that
        // is gone by the time a frame runs. The caller must keep the returned Connection.
        return rt.runtime().phases().Add(phase, name, [name](float) { Journal().push_back(name); });
    }
    TestRuntime rt;
};

TEST_F(FramePhasesTest, PhasesRunInFrameOrderAndRegistrationsInTheOrderTheyWereMade) {
    std::vector<Connection> keep;
    // Registered out of order on purpose: the phase decides, then the order within it.
    keep.push_back(Note(FramePhase::SceneSwitch, "scene switch"));
    keep.push_back(Note(FramePhase::Overlay, "overlay"));
    keep.push_back(Note(FramePhase::Render, "render"));
    keep.push_back(Note(FramePhase::LateUpdate, "late"));
    keep.push_back(Note(FramePhase::Audio, "audio"));
    keep.push_back(Note(FramePhase::Animation, "animation"));
    keep.push_back(Note(FramePhase::Update, "update"));
    keep.push_back(Note(FramePhase::Physics, "physics"));
    keep.push_back(Note(FramePhase::InterfacePointer, "pointer"));
    keep.push_back(Note(FramePhase::Input, "input a"));
    keep.push_back(Note(FramePhase::Input, "input b"));
    keep.push_back(Note(FramePhase::EndOfFrame, "end"));
    rt.Create("probe").AddComponent<Probe>();

    // A 0.02 s frame holds exactly one fixed step, so FixedUpdate and "physics" appear once each.
    // The component's own callback comes before the registrations of the matching phase.
    rt.frame(0.02);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"input a", "input b", "pointer", "Start",
                                                   "FixedUpdate", "physics", "Update", "update",
                                                   "animation", "audio", "LateUpdate", "late",
                                                   "render", "overlay", "end", "scene switch"}));
    EXPECT_EQ(rt.runtime().phases().Names(FramePhase::Input),
              (std::vector<std::string>{"input a", "input b"}));
}

TEST_F(FramePhasesTest, PhysicsRegistrationsRunOncePerFixedStepWithTheStep) {
    std::vector<float> steps;
    Connection c = rt.runtime().phases().Add(FramePhase::Physics, "physics world",
                                             [&](float dt) { steps.push_back(dt); });
    rt.frame(0.05);  // two steps of 0.02, 0.01 left over
    EXPECT_EQ(steps, (std::vector<float>{0.02f, 0.02f}));
    steps.clear();
    // The 0.01 left over plus 0.005 makes 0.015, short of a step; the next 0.005 reaches 0.02 and
    // releases one.
    rt.frame(0.005);
    EXPECT_TRUE(steps.empty());
    rt.frame(0.005);
    EXPECT_EQ(steps.size(), 1u);
}

TEST_F(FramePhasesTest, ARegistrationEndsWithItsConnectionEvenDuringItsPhase) {
    // Declared before the callback that captures it by reference, so it is still alive whenever
    // that callback can run.
    Connection second;
    Connection first = rt.runtime().phases().Add(FramePhase::Update, "first", [&](float) {
        Journal().push_back("first");
        second.Disconnect();  // ended before its turn in this very phase
    });
    second = Note(FramePhase::Update, "second");
    Connection joiner;
    bool joined = false;
    Connection adder = rt.runtime().phases().Add(FramePhase::Update, "adder", [&](float) {
        // Adds the joiner once only. Assigning a new Connection in the second frame would end the
        // registration that frame is meant to run.
        if (!std::exchange(joined, true)) joiner = Note(FramePhase::Update, "late joiner");
    });
    rt.frame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"first"})) << "a new one joins from the next";
    Journal().clear();
    // Overwriting a Connection with an empty one ends its registration, so "first" is missing from
    // the second frame.
    first = Connection();
    rt.frame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"late joiner"}));
}

TEST_F(FramePhasesTest, EveryFrameIsTimedIntoTheProfiler) {
    Connection slow = rt.runtime().phases().Add(FramePhase::Render, "busy", [](float) {
        // The volatile variable keeps the compiler from removing the loop, so the phase has
        // measurable work and its time comes out above 0.
        volatile double x = 0;
        for (int i = 0; i < 200000; ++i) x = x + i;
    });
    rt.frame();
    rt.frame();
    const FrameProfiler& profiler = rt.runtime().profiler();
    EXPECT_EQ(profiler.frames(), 2);
    EXPECT_GT(profiler.last()[FramePhase::Render], 0.0);
    EXPECT_GE(profiler.totals()[FramePhase::Render], profiler.last()[FramePhase::Render]);
    double phases = 0;
    for (double s : profiler.last().seconds) phases += s;
    // The frame total must cover the sum of its phases, and may exceed it by time spent between
    // them.
    EXPECT_GE(profiler.last().total, phases);
    std::ostringstream table;
    profiler.Print(table);
    EXPECT_NE(table.str().find("render"), std::string::npos);
    EXPECT_NE(table.str().find("interface pointer"), std::string::npos);
}

}  // namespace
}  // namespace engine
