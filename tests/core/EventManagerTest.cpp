/*
 * Checks who hears an event on the bus, in what order, and when a listener leaves it. Listeners
 * append their name and the event's value to a log, and the tests compare that log with the
 * expected sequence. Scene-scoped listeners run before persistent ones, and creating a new scene
 * drops the scene-scoped ones. The fixture gives each test its own runtime and an empty log.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/BaseComponent.h"
#include "core/EventManager.h"
#include "core/HLog.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneRegistry.h"
#include "engine/testing/TestRuntime.h"

namespace {

using core::EventDelegate;
using core::EventManager;
using engine::testing::TestRuntime;

struct Ping : core::IEventParameterBase {
    int value = 0;
};
// Adds nothing to Ping, so delivery by base class would show up as extra entries in the log.
struct SubPing : Ping {};
struct Other : core::IEventParameterBase {};

// A plain object and not a component, so its registration is not tied to the destruction of a game
// object.
struct Listener {
    std::string name;
    std::vector<std::string>* log = nullptr;
    void OnPing(const Ping& p) { log->push_back(name + ":" + std::to_string(p.value)); }
    // Throws without writing to the log, so a failing listener leaves no entry.
    void Fail(const Ping&) { throw std::runtime_error("listener failed"); }
};

class EventManagerTest : public ::testing::Test {
protected:
    void Trigger(int v) {
        Ping p;
        p.value = v;
        EventManager::Instance().TriggerEvent(p);
    }

    std::vector<std::string> log;
    // Declared after the log and so destroyed before it: components that point to the log go while
    // it still exists.
    TestRuntime rt;
};

TEST_F(EventManagerTest, DeliversToExactClassListenersInRegistrationOrder) {
    Listener a{"a", &log};
    Listener b{"b", &log};
    auto& bus = EventManager::Instance();
    bus.AddListener<Ping>({&a, &Listener::OnPing});
    bus.AddListener<Ping>({&b, &Listener::OnPing});
    Trigger(1);
    // Its value is 0, so a wrong delivery would add "a:0" and "b:0".
    SubPing sub;
    bus.TriggerEvent(sub);  // a subclass is another event
    bus.TriggerEvent(Other{});
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1"}));
}

TEST_F(EventManagerTest, SameObjectAndMethodIsOneListener) {
    Listener a{"a", &log};
    auto& bus = EventManager::Instance();
    EventDelegate<Ping> d(&a, &Listener::OnPing);
    bus.AddListener(d);
    // Built separately from d but with the same object and method, so it counts as the same
    // listener: the ping is logged once, and a single removal is enough.
    bus.AddListener<Ping>({&a, &Listener::OnPing});
    EXPECT_TRUE(bus.IsListenerRegistered(d));
    Trigger(1);
    bus.RemoveListener(d);
    Trigger(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1"}));
    EXPECT_FALSE(bus.IsListenerRegistered(d));
    bus.RemoveListener(d);  // not registered: ignored
}

TEST_F(EventManagerTest, PersistentAndSceneCopiesBothRunSceneFirstAndOnlyPersistentSurvivesUnload) {
    Listener a{"a", &log};
    Listener b{"b", &log};
    auto& bus = EventManager::Instance();
    bus.AddListener<Ping>({&a, &Listener::OnPing}, true);
    bus.AddListener<Ping>({&b, &Listener::OnPing}, false);
    // Now a is registered in both halves. The persistent copy was added first but runs last, which
    // gives b, a from the scene half and then a once more.
    bus.AddListener<Ping>({&a, &Listener::OnPing}, false);
    Trigger(1);
    EXPECT_EQ(log, (std::vector<std::string>{"b:1", "a:1", "a:1"}));
    log.clear();
    rt.runtime().CreateScene("Next");  // unloads the old scene
    Trigger(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2"}));
}

TEST_F(EventManagerTest, ComponentListenerLeavesTheBusWhenDestroyed) {
    struct Hearing : core::BaseComponent {
        std::vector<std::string>* log = nullptr;
        void OnPing(const Ping& p) { log->push_back("heard " + std::to_string(p.value)); }
        void Start() override {
            // Passing OnSceneObjectDestroy ties the registration to the component's destruction.
            // Nothing else in this test takes the listener off the bus.
            EventManager::Instance().AddListener<Ping>({this, &Hearing::OnPing},
                                                       OnSceneObjectDestroy);
        }
    };
    auto& h = *rt.Create("h").AddComponent<Hearing>();
    h.log = &log;
    // Start runs within this frame, so the listener is not on the bus before it.
    rt.frame();
    Trigger(1);
    engine::DestroyImmediate(h.gameObject());
    Trigger(2);
    EXPECT_EQ(log, (std::vector<std::string>{"heard 1"}));
}

/// A component that hears pings, registered with its destroy callback like the game's listeners.
struct Ear : core::BaseComponent {
    std::vector<std::string>* log = nullptr;
    std::string name;
    // Left unset in an Ear that destroys nothing, which the null check in OnPing allows for.
    engine::Ref<engine::GameObject> victim;
    void OnPing(const Ping& p) {
        log->push_back(name + ":" + std::to_string(p.value));
        if (engine::GameObject* v = victim.Get()) engine::DestroyImmediate(*v);
    }
    // Called by the tests and not from Start, so they choose the order of registration and can
    // register a component that is not active.
    void Listen() {
        EventManager::Instance().AddListener<Ping>({this, &Ear::OnPing}, OnSceneObjectDestroy);
    }
};

TEST_F(EventManagerTest, AListenerDestroyedByAnEarlierOneInTheSameDispatchIsSkipped) {
    for (bool persistent : {false, true}) {
        SCOPED_TRACE(persistent ? "persistent" : "scene-scoped");
        // Both rounds share the fixture's log, so it is emptied before each one.
        log.clear();
        auto& killer = *rt.Create("killer").AddComponent<Ear>();
        auto& victim = *rt.Create("victim").AddComponent<Ear>();
        killer.log = victim.log = &log;
        killer.name = "killer";
        victim.name = "victim";
        killer.victim = victim.gameObject();
        // Registered first and in the scene half, so the killer runs before the victim in both
        // rounds.
        killer.Listen();
        if (persistent) {
            // Removal by the destroy callback happens in the scene half only: the persistent
            // copy is still listed when its turn comes, and must be skipped.
            EventManager::Instance().AddListener<Ping>({&victim, &Ear::OnPing}, true);
        } else {
            victim.Listen();
        }
        Trigger(1);
        Trigger(2);
        EXPECT_EQ(log, (std::vector<std::string>{"killer:1", "killer:2"}));
        // Takes the first round's killer off the bus. Otherwise it would also hear the second
        // round's pings and add its own entries.
        engine::DestroyImmediate(killer.gameObject());
    }
}

TEST_F(EventManagerTest, AComponentThatNeverBecameActiveLeavesTheBusWithItsObject) {
    engine::GameObject& o = rt.Create("asleep");
    o.SetActive(false);
    auto& ear = *o.AddComponent<Ear>();  // never awoken: it gets no OnDestroy
    ear.log = &log;
    ear.name = "asleep";
    ear.Listen();
    EventDelegate<Ping> listener(&ear, &Ear::OnPing);
    // Shows that the registration took place, so the later negative check proves a removal.
    ASSERT_TRUE(EventManager::Instance().IsListenerRegistered(listener));
    engine::DestroyImmediate(o);
    EXPECT_FALSE(EventManager::Instance().IsListenerRegistered(listener));
    Trigger(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, OneOwnersNamedCallablesForTwoPayloadClassesAreTwoListeners) {
    auto& bus = EventManager::Instance();
    int pings = 0;
    int others = 0;
    // Owner and name are the same in both registrations, and just the payload class tells them
    // apart.
    bus.AddListener<Ping>(EventDelegate<Ping>(this, "count", [&](const Ping&) { ++pings; }));
    bus.AddListener<Other>(EventDelegate<Other>(this, "count", [&](const Other&) { ++others; }));
    Trigger(1);
    bus.TriggerEvent(Other{});
    EXPECT_EQ(pings, 1);
    EXPECT_EQ(others, 1);
    // Passes a different, empty lambda, so the removal has to match by owner, name and payload
    // class and not by the callable.
    bus.RemoveListener<Ping>(EventDelegate<Ping>(this, "count", [](const Ping&) {}));
    bus.TriggerEvent(Other{});
    EXPECT_EQ(others, 2) << "removing one leaves the other";
}

TEST_F(EventManagerTest, FailingListenerStopsTheRestIncludingPersistentOnes) {
    Listener a{"a", &log};
    Listener bad{"bad", &log};
    Listener p{"p", &log};
    auto& bus = EventManager::Instance();
    bus.AddListener<Ping>({&bad, &Listener::Fail});
    bus.AddListener<Ping>({&a, &Listener::OnPing});
    bus.AddListener<Ping>({&p, &Listener::OnPing}, true);
    // The failing listener was registered first, so its exception leaves TriggerEvent before a or
    // the persistent p is called, and the log stays empty.
    EXPECT_THROW(Trigger(1), std::runtime_error);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, ChangesDuringADispatchApplyFromTheNextOneExceptPersistentAddedByScene) {
    auto& bus = EventManager::Instance();
    Listener late{"late", &log};
    Listener persistentLate{"persistent-late", &log};
    bool added = false;
    bus.AddListener<Ping>(EventDelegate<Ping>(this, "adder", [&](const Ping&) {
        // The adder also hears the second trigger. The flag limits the additions to the first
        // dispatch.
        if (added) return;
        added = true;
        // Added while the scene half is running, so it first hears the second trigger. The
        // persistent one below is already in place when that half starts, and hears the first.
        bus.AddListener<Ping>({&late, &Listener::OnPing});
        bus.AddListener<Ping>({&persistentLate, &Listener::OnPing}, true);
    }));
    Trigger(1);
    EXPECT_EQ(log, (std::vector<std::string>{"persistent-late:1"}))
        << "the persistent part starts after the scene listeners have run";
    log.clear();
    Trigger(2);
    EXPECT_EQ(log, (std::vector<std::string>{"late:2", "persistent-late:2"}));
}

TEST_F(EventManagerTest, UnloadIsReportedToTheStudioLog) {
    EventManager::Instance();  // the bus hears unloads from its first use
    std::vector<std::string> lines;
    auto previous = core::HLog::SetObserver(
        [&](std::string_view, const std::string& m) { lines.push_back(m); });
    rt.runtime().CreateScene("Next");
    // Puts the earlier observer back before the local list, which the lambda holds by reference,
    // goes out of scope.
    core::HLog::SetObserver(previous);
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), "EVENT-MANAGER--Remove all events on unload scene"),
        lines.end());
}

}  // namespace
