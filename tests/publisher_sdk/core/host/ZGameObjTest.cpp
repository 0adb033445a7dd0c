/*
 * Checks the host object's life and the stop and continue signals it derives from pause, focus and
 * quit, then the singleton base that lives on it, the service registry, the start rule for states
 * and the log line format. The fixture registers a recording pioneer and terminal service and
 * listens to the two events; all four append a word to one shared journal. Comparing the journal
 * therefore checks which signals were raised, how often and in what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/TestRuntime.h"
#include "publisher_sdk/core/host/ExecState.h"
#include "publisher_sdk/core/host/ZGameObj.h"
#include "publisher_sdk/core/host/ZGenerics.h"
#include "publisher_sdk/core/host/ZMonoSingleton.h"
#include "publisher_sdk/core/host/ZorvanLog.h"

namespace {

using publisher_sdk::ExecState;
using publisher_sdk::ExecStates;
using publisher_sdk::IPioneerService;
using publisher_sdk::ITerminalService;
using publisher_sdk::ZGameObj;
using publisher_sdk::ZGenerics;

// One list for the whole process, reachable from services that the registry builds itself. It
// outlives each test, so SetUp empties it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

struct RecordingPioneer : IPioneerService {
    void OnPreContinue() override { Journal().push_back("pioneer"); }
};
struct RecordingTerminal : ITerminalService {
    void OnPostStop() override { Journal().push_back("terminal"); }
};

class ZGameObjTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the registrations and the listeners go to this test's
    // runtime.
    void SetUp() override {
        Journal().clear();
        ZGenerics::Register<IPioneerService>("RecordingPioneer",
                                             [] { return std::make_shared<RecordingPioneer>(); });
        ZGenerics::Register<ITerminalService>("RecordingTerminal",
                                              [] { return std::make_shared<RecordingTerminal>(); });
        stop_ = ZGameObj::OnGameStop().Add([] { Journal().push_back("stop"); });
        continue_ = ZGameObj::OnGameContinue().Add([] { Journal().push_back("continue"); });
    }

    // Declared first so that it is destroyed last, after the two connections made in it.
    engine::testing::TestRuntime rt_;
    engine::Connection stop_;
    engine::Connection continue_;
};

TEST_F(ZGameObjTest, InstanceCreatesOnePersistentHostObject) {
    ZGameObj& first = ZGameObj::Instance();
    ZGameObj& second = ZGameObj::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.gameObject().name, "Zorvan");
    EXPECT_EQ(first.gameObject().scene(), &rt_.runtime().persistentScene());
    EXPECT_TRUE(ZGameObj::ApplicationRunning());
    int hosts = 0;
    for (auto* scene : rt_.runtime().LoadedScenes()) {
        // Walks the root objects of the loaded scenes, since a lookup by name would not reveal a
        // second host.
        for (auto* root : scene->GetRootGameObjects()) hosts += root->name == "Zorvan" ? 1 : 0;
    }
    EXPECT_EQ(hosts, 1);
}

// A focus gain with no stop before it is not a return to the game, so neither pioneers nor
// continue listeners hear of it.
TEST_F(ZGameObjTest, FirstFocusGainRaisesNothing) {
    ZGameObj::Instance();
    rt_.runtime().SendFocus(true);
    EXPECT_TRUE(Journal().empty());
}

// Pause and focus loss both mean stop, but only the first to come is reported. The order is
// mirrored: on stop the event precedes the terminal services, on resume the pioneers precede the
// event.
TEST_F(ZGameObjTest, PauseThenFocusLossStopsOnceAndResumeContinuesAfterPioneers) {
    ZGameObj& host = ZGameObj::Instance();
    rt_.runtime().SendPause(true);
    rt_.runtime().SendFocus(false);
    EXPECT_TRUE(host.gameStop());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"stop", "terminal"}));
    Journal().clear();
    rt_.runtime().SendPause(false);
    rt_.runtime().SendFocus(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"pioneer", "continue"}));
}

TEST_F(ZGameObjTest, QuitWhileStoppedRaisesNothingButEndsTheRun) {
    ZGameObj::Instance();
    rt_.runtime().SendPause(true);
    // Drops the entries of the pause, so that anything found below was raised by Quit. The stop
    // was already reported and must not be repeated.
    Journal().clear();
    rt_.runtime().Quit();
    EXPECT_TRUE(Journal().empty());
    EXPECT_FALSE(ZGameObj::ApplicationRunning());
}

TEST_F(ZGameObjTest, UpdateIsRelayedEveryFrame) {
    ZGameObj::Instance();
    int frames = 0;
    auto c = ZGameObj::OnUpdate().Add([&] { ++frames; });
    rt_.frame();
    rt_.frame();
    EXPECT_EQ(frames, 2);
    // After this the third frame must leave the count at 2.
    c.Disconnect();
    rt_.frame();
    EXPECT_EQ(frames, 2);
}

struct HostedThing : publisher_sdk::ZMonoSingleton<HostedThing> {};

TEST_F(ZGameObjTest, MonoSingletonLivesOnTheHostAndLaterCopiesRemoveThemselves) {
    HostedThing& thing = HostedThing::Instance();
    EXPECT_EQ(&thing.gameObject(), &ZGameObj::Instance().gameObject());
    EXPECT_EQ(&HostedThing::Instance(), &thing);
    // The first instance already exists, so this one is the surplus copy. The reference is not
    // used again, because the component removes itself.
    auto& other = *rt_.Create("other").AddComponent<HostedThing>();
    (void)other;
    rt_.frame();
    EXPECT_EQ(rt_.Create("probe").GetComponent<HostedThing>(), nullptr);
    // Only the component goes; the object that carried it is still found by name.
    EXPECT_EQ(engine::GameObject::Find("other")->GetComponent<HostedThing>(), nullptr);
}

// Throws while being built, so the failure arises inside the registered factory.
struct Failing : IPioneerService {
    Failing() { throw std::runtime_error("cannot build"); }
    void OnPreContinue() override {}
};

// Covers two ways a factory can fail, by throwing and by returning null. Neither may keep the list
// from being built.
TEST(ZGenerics, FailedCreationIsSkippedAndOthersKeepTheirOrder) {
    engine::testing::TestRuntime rt;
    struct A : IPioneerService {
        void OnPreContinue() override {}
    };
    ZGenerics::Register<IPioneerService>("A", [] { return std::make_shared<A>(); });
    ZGenerics::Register<IPioneerService>("Failing", [] { return std::make_shared<Failing>(); });
    ZGenerics::Register<IPioneerService>("Null", [] { return std::shared_ptr<IPioneerService>(); });
    engine::LogCapture log;
    auto instances = ZGenerics::GetInstances<IPioneerService>();
    int as = 0;
    // Counts by concrete type, so other registered pioneers do not disturb the result.
    for (auto& i : instances) as += dynamic_cast<A*>(i.get()) != nullptr ? 1 : 0;
    EXPECT_EQ(as, 1);
    EXPECT_TRUE(log.Contains("Failed to created instance of type: Null"));
    // Asking for a single instance is stricter than asking for the list: a null result throws
    // instead of being left out.
    EXPECT_THROW(ZGenerics::GetInstance<IPioneerService>(
                     "Null", [] { return std::shared_ptr<IPioneerService>(); }),
                 publisher_sdk::ZSdkException);
}

// A failed step may be tried again, while one that is running or has succeeded may not be started
// twice.
TEST(ExecStates, OnlyNotStartedAndFailedMayStart) {
    EXPECT_TRUE(ExecStates::CanStart(ExecState::NotStarted));
    EXPECT_FALSE(ExecStates::CanStart(ExecState::Processing));
    EXPECT_FALSE(ExecStates::CanStart(ExecState::Succeed));
    EXPECT_TRUE(ExecStates::CanStart(ExecState::Failed));
}

TEST(ZorvanLog, ColouredLineFormat) {
    using publisher_sdk::detail::ColorLogLine;
    EXPECT_EQ(ColorLogLine(publisher_sdk::CoreLogger{}.GetColor(), "hi"),
              "<color=#ecbd77> hi </color>");
    EXPECT_EQ(ColorLogLine(std::nullopt, "hi"), "hi");
#ifndef ZORVAN_LOG_DEBUG
    // Built without ZORVAN_LOG_DEBUG, an info line from this logger must produce no output at all.
    engine::LogCapture log;
    publisher_sdk::AnalyticLogger::Info("quiet");
    EXPECT_TRUE(log.Lines().empty());
#endif
}

}  // namespace
