/*
 * Feeds made-up SDL window events to a WindowActivity and checks which pause and focus
 * notifications reach a component in the runtime. The probe writes what it hears into the
 * fixture's journal, so a test can compare order and number in one step. Several window events may
 * describe a single change, and the journal shows that such a group is passed on once.
 */
#include "app/WindowActivity.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/testing/TestRuntime.h"

namespace {

/// Writes down the application notifications a game object hears.
class NotificationProbe : public engine::Component {
public:
    // Points at the fixture's list and is used unchecked, so it has to be set before the first
    // notification arrives.
    std::vector<std::string>* journal = nullptr;
    void OnApplicationPause(bool paused) override {
        journal->push_back(paused ? "pause" : "resume");
    }
    void OnApplicationFocus(bool focused) override {
        journal->push_back(focused ? "focus" : "blur");
    }
};

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    // The braces zero the whole event; only the type and the kind of window event are filled in.
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

class WindowActivityTest : public ::testing::Test {
protected:
    WindowActivityTest() {
        // The constructor body runs after all members are built, so journal already exists here
        // although it is declared after rt.
        rt.Create("Probe").AddComponent<NotificationProbe>()->journal = &journal;
    }

    void Feed(std::initializer_list<SDL_WindowEventID> ids) {
        for (auto id : ids) activity.Handle(WindowEvent(id));
    }

    engine::testing::TestRuntime rt;
    std::vector<std::string> journal;
    // Has to come after rt, whose runtime it is given.
    app::WindowActivity activity{rt.runtime()};
};

TEST_F(WindowActivityTest, MinimisingPausesOnceAndRestoringResumesOnce) {
    // X11 iconifies as focus lost, minimised and unmapped; it restores as mapped, restored,
    // exposed and focus gained.
    Feed({SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN});
    EXPECT_TRUE(activity.Hidden());
    EXPECT_FALSE(activity.TakeResumed());
    Feed({SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_EXPOSED,
          SDL_WINDOWEVENT_FOCUS_GAINED});
    EXPECT_FALSE(activity.Hidden());
    EXPECT_TRUE(activity.TakeResumed());
    EXPECT_FALSE(activity.TakeResumed()) << "taken once";
    // Seven events give four notifications: minimised and hidden make one pause, shown and
    // restored make one resume, and exposed adds nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(WindowActivityTest, FocusChangesReachTheRuntimeWithoutPausing) {
    Feed({SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED,
          SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_EXPOSED});
    EXPECT_FALSE(activity.Hidden());
    // The second loss of focus changes nothing and is dropped, as are the moved and exposed
    // events.
    EXPECT_EQ(journal, (std::vector<std::string>{"blur", "focus"}));
}

TEST_F(WindowActivityTest, AWindowHiddenWithoutMinimisingPausesToo) {
    Feed({SDL_WINDOWEVENT_HIDDEN});
    EXPECT_TRUE(activity.Hidden());
    Feed({SDL_WINDOWEVENT_SHOWN});
    // No focus event was fed, so hiding alone must not produce a blur.
    EXPECT_EQ(journal, (std::vector<std::string>{"pause", "resume"}));
}

}  // namespace
