/*
 * Checks the path of input from SDL events to the queries a game makes. TranslateSdlEvent turns a
 * raw event into an InputEvent or drops it; Queue holds events until the runtime's next frame,
 * which updates the state behind the static Input calls. Most tests therefore queue, run a frame
 * and then query, and run another frame to see one-frame states end. The SDL tests call the
 * translation directly and need no runtime.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/sdl/SdlInput.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

class InputSystemTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so rt exists before Install runs.
    // Keep rt declared above input.
    InputSystemTest() : input(InputSystem::Install()) {}
    engine::testing::TestRuntime rt;
    InputSystem& input;
};

TEST_F(InputSystemTest, KeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    input.Queue(InputEvent::KeyDown(KeyCode::Space));
    rt.frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::anyKeyDown());
    // Nothing new is queued: the press flag ends after its frame while the held state goes on.
    rt.frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    input.Queue(InputEvent::KeyUp(KeyCode::Space));
    rt.frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    rt.frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

TEST_F(InputSystemTest, TapShorterThanAFrameIsDownAndHeldThenUpInTheNextFrame) {
    struct Case {
        const char* what;
        InputEvent press;
        InputEvent release;
        // Queries wrapped as functions, because they must be asked anew after each frame.
        std::function<bool()> down, held, up;
    };
    // For a touch, held means that it is listed, which is still so in the frame where its phase is
    // Ended.
    const std::vector<Case> cases = {
        {"mouse button", InputEvent::PointerDown(0, {10, 20}), InputEvent::PointerUp(0, {12, 22}),
         [] { return Input::GetMouseButtonDown(0); }, [] { return Input::GetMouseButton(0); },
         [] { return Input::GetMouseButtonUp(0); }},
        {"key", InputEvent::KeyDown(KeyCode::Space), InputEvent::KeyUp(KeyCode::Space),
         [] { return Input::GetKeyDown(KeyCode::Space); },
         [] { return Input::GetKey(KeyCode::Space); },
         [] { return Input::GetKeyUp(KeyCode::Space); }},
        {"touch", InputEvent::TouchDown(5, {30, 40}), InputEvent::TouchUp(5, {31, 41}),
         [] { return Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Began; },
         [] { return Input::touchCount() == 1; },
         [] { return Input::touchCount() == 1 && Input::GetTouch(0).phase == TouchPhase::Ended; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input.Queue(c.press);
        // Queued in the same frame as the press. If both took effect at once the button would
        // never appear held, so the release must wait for the next frame.
        input.Queue(c.release);
        rt.frame();
        EXPECT_TRUE(c.down());
        EXPECT_TRUE(c.held());
        EXPECT_FALSE(c.up());
        rt.frame();
        // Held is not checked in this frame, because an ended touch still counts as listed while a
        // released key does not.
        EXPECT_FALSE(c.down());
        EXPECT_TRUE(c.up());
        // The cases share one input system, so each must be back at rest before the next begins.
        rt.frame();
        EXPECT_FALSE(c.down());
        EXPECT_FALSE(c.held());
        EXPECT_FALSE(c.up());
    }
    EXPECT_EQ(Input::mousePosition(), (Vector3{31, 41, 0})) << "the touch drove the pointer";
}

TEST_F(InputSystemTest, TwoTapsInOneFrameAreTwoPressesInOrderAndMovesKeepTheirPlace) {
    // Four changes of one button take four frames, one change in each. The key queued last is
    // another source and arrives in the first frame.
    input.Queue(InputEvent::PointerDown(0, {1, 1}));
    input.Queue(InputEvent::PointerUp(0, {2, 2}));
    input.Queue(InputEvent::PointerDown(0, {3, 3}));
    input.Queue(InputEvent::PointerUp(0, {4, 4}));
    input.Queue(InputEvent::KeyDown(KeyCode::A));
    std::vector<std::string> seen;
    // One frame more than there are changes, to see that nothing follows the last release.
    for (int i = 0; i < 5; ++i) {
        rt.frame();
        std::string frame = Input::GetMouseButtonDown(0) ? "down" : "";
        if (Input::GetMouseButtonUp(0)) frame += "up";
        seen.push_back(frame);
        if (i == 0) {
            EXPECT_TRUE(Input::GetKeyDown(KeyCode::A)) << "other sources are not held back";
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "down", "up", ""}));
    // The pointer ends at the last release, although that event was held back for three frames.
    EXPECT_EQ(Input::mousePosition(), (Vector3{4, 4, 0}));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    // A button number that does not exist answers false.
    EXPECT_FALSE(Input::GetMouseButtonDown(7));
}

TEST_F(InputSystemTest, EventsArriveOnlyWhenTheFrameSamplesInput) {
    input.Queue(InputEvent::PointerDown(0, {1, 1}));
    EXPECT_FALSE(Input::GetMouseButton(0));
    rt.frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputSystemTest, FirstTouchDrivesThePrimaryPointerAndTouchesEndAfterOneFrame) {
    input.Queue(InputEvent::TouchDown(3, {100, 50}));
    input.Queue(InputEvent::TouchDown(4, {300, 50}));
    rt.frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 50, 0}));

    input.Queue(InputEvent::TouchMove(3, {110, 40}));
    rt.frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The difference from the previous frame: (110 - 100, 40 - 50).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, -10}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::mousePosition(), (Vector3{110, 40, 0}));

    input.Queue(InputEvent::TouchUp(3, {110, 40}));
    rt.frame();
    // A lifted finger stays listed for one frame with phase Ended, so the game can see it go. In
    // the frame after that it is removed and finger 4 moves from index 1 to index 0.
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    rt.frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
    // The second finger does not take over the pointer.
    EXPECT_FALSE(Input::GetMouseButton(0));
    // An index past the end gives an empty touch instead of failing.
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
}

TEST_F(InputSystemTest, ArrowKeysTiltTheImitatedAccelerometerAndItRightsItselfAfter) {
    EXPECT_EQ(Input::acceleration(), (Vector3{0, -1, 0}));
    input.Queue(InputEvent::KeyDown(KeyCode::RightArrow));
    // Half a second of holding gives about 45 degrees, or some 90 degrees per second. The
    // tolerance of 5 covers one frame more or less, as 0.05 s is 4.5 degrees.
    rt.advance(0.5, 0.05);
    EXPECT_NEAR(input.tiltAngle(), 45, 5);
    rt.advance(1.0, 0.05);
    // After 1.5 s the tilt would be near 135 degrees at that rate, but it stops at 60.
    EXPECT_NEAR(input.tiltAngle(), 60, 1e-3);
    Vector3 a = Input::acceleration();
    EXPECT_NEAR(a.x, std::sin(60 * 3.14159265f / 180), 1e-4);
    // Tilting turns the gravity vector without changing its length.
    EXPECT_NEAR(a.Magnitude(), 1, 1e-4);
    input.Queue(InputEvent::KeyUp(KeyCode::RightArrow));
    input.Queue(InputEvent::KeyDown(KeyCode::LeftArrow));
    rt.advance(2.0, 0.05);
    // Full tilt to the left gives sin(-60), about -0.87. Two seconds leave time to swing through
    // the 120 degrees from the right-hand limit.
    EXPECT_LT(Input::acceleration().x, -0.8f);
    input.Queue(InputEvent::KeyUp(KeyCode::LeftArrow));
    rt.advance(1.0, 0.05);
    EXPECT_NEAR(Input::acceleration().x, 0, 1e-4);
}

TEST_F(InputSystemTest, RightButtonDragTiltsAndASetValueOverridesTheImitation) {
    input.Queue(InputEvent::PointerDown(1, {400, 300}));
    // Six pixels of drag make one degree, so 120 pixels to the left give -20.
    input.Queue(InputEvent::PointerMove({400 - 6 * 20, 300}));
    rt.frame();
    EXPECT_NEAR(input.tiltAngle(), -20, 1e-3);
    input.Queue(InputEvent::PointerUp(1, {280, 300}));
    rt.frame();
    // Letting go rights the device within one frame.
    EXPECT_NEAR(input.tiltAngle(), 0, 1e-3);

    // The set value is returned as given, z included, and is not scaled to length 1.
    input.SetAcceleration({0.5f, -0.5f, -0.7f});
    rt.frame();
    EXPECT_EQ(Input::acceleration(), (Vector3{0.5f, -0.5f, -0.7f}));
    input.ClearAcceleration();
    // Takes effect without another frame; with no tilt left the answer is straight down.
    EXPECT_EQ(Input::acceleration(), (Vector3{0, -1, 0}));
}

TEST_F(InputSystemTest, PointerWorldPositionGoesThroughTheMainCamera) {
    Screen::SetSize(800, 600);
    GameObject& cam = rt.Create("cam");
    // The lookup of the main camera goes by this tag.
    cam.tag = "MainCamera";
    cam.transform().SetPosition({2, 1, -10});
    cam.AddComponent<Camera>()->orthographicSize = 3;
    // At 600 pixels for 6 units, 100 pixels make one unit. The pointer is (200, 150) from the
    // screen centre, so (2, 1.5) units are added to the camera's position.
    input.Queue(InputEvent::PointerMove({600, 450}));
    rt.frame();
    Vector3 world = Input::mouseWorldPosition();
    EXPECT_NEAR(world.x, 2 + 2, 1e-4);
    EXPECT_NEAR(world.y, 1 + 1.5f, 1e-4);
    // The result lies on the z = 0 plane, not at the camera's depth of -10.
    EXPECT_NEAR(world.z, 0, 1e-4);
}

// No InputSystem is installed here; queries must still answer with the resting state, gravity
// included.
TEST(InputWithoutSystemTest, QueriesAnswerNothingHappened) {
    engine::testing::TestRuntime rt;
    rt.frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::acceleration(), (Vector3{0, -1, 0}));
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    // Zeroed first, so fields the tests do not set have a known value.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlInputTest, KeysMapToOurCodesAndRepeatsAreDropped) {
    // Two SDL keys share Escape: the keyboard's own and the back button of a phone.
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape},
        {SDLK_SPACE, KeyCode::Space},   {SDLK_LEFT, KeyCode::LeftArrow},
        {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},
        {SDLK_1, KeyCode::Alpha1},      {SDLK_UP, KeyCode::UpArrow},
    };
    for (auto [sdl, ours] : cases) {
        auto e = TranslateSdlEvent(KeyEvent(SDL_KEYDOWN, sdl), {800, 600}, {800, 600});
        ASSERT_TRUE(e.has_value()) << KeyName(ours);
        EXPECT_EQ(e->type, InputEvent::Type::KeyDown);
        EXPECT_EQ(e->key, ours) << KeyName(ours);
    }
    // Holding a key makes SDL send repeated key-downs; passing them on would look like new
    // presses.
    EXPECT_FALSE(TranslateSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_a, 1), {800, 600}, {800, 600}));
    // A key without a code of ours gives no event.
    EXPECT_FALSE(TranslateSdlEvent(KeyEvent(SDL_KEYDOWN, SDLK_F5), {800, 600}, {800, 600}));
}

TEST_F(InputSystemTest, WheelNotchesAddUpWithinAFrameAndLastOneFrame) {
    input.Queue(InputEvent::Scroll({0, 1}));
    input.Queue(InputEvent::Scroll({0.5f, 2}));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2{});
    rt.frame();
    // Both axes are summed over the events of the frame: 0 + 0.5 and 1 + 2.
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0.5f, 3}));
    rt.frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2{});
}

TEST(SdlInputTest, WheelBecomesNotchesAwayFromTheUserWhateverTheSystemsDirection) {
    struct Case {
        float x, y;
        Uint32 direction;
        Vector2 notches;
    };
    // With SDL_MOUSEWHEEL_FLIPPED the values arrive with the opposite sign, so they are negated:
    // (1, 1) becomes (-1, -1). Fractions of a notch are kept.
    for (const Case& c : {Case{0, 1, SDL_MOUSEWHEEL_NORMAL, {0, 1}},
                          Case{0, -0.25f, SDL_MOUSEWHEEL_NORMAL, {0, -0.25f}},
                          Case{1, 1, SDL_MOUSEWHEEL_FLIPPED, {-1, -1}}}) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.preciseX = c.x;
        e.wheel.preciseY = c.y;
        e.wheel.direction = c.direction;
        auto event = TranslateSdlEvent(e, {640, 360}, {1280, 720});
        ASSERT_TRUE(event.has_value());
        EXPECT_EQ(event->type, InputEvent::Type::Scroll);
        EXPECT_EQ(event->scroll, c.notches);
    }
    // A wheel event without movement on either axis is dropped.
    SDL_Event still{};
    still.type = SDL_MOUSEWHEEL;
    EXPECT_FALSE(TranslateSdlEvent(still, {640, 360}, {1280, 720}));
}

TEST(SdlInputTest, MousePositionBecomesDrawablePixelsFromTheBottomLeft) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 100;
    e.button.y = 50;
    // A high-DPI window: 2 drawable pixels per window unit.
    auto event = TranslateSdlEvent(e, {640, 360}, {1280, 720});
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->type, InputEvent::Type::PointerDown);
    // Our numbering has the right button as 1, while SDL's constant for it is 3.
    EXPECT_EQ(event->button, 1);
    // SDL counts y from the top in window units: 50 becomes 100 drawable pixels, and 720 - 100 =
    // 620 from the bottom.
    EXPECT_EQ(event->position, (Vector2{200, 720 - 100}));

    // SDL marks mouse events it makes up from touches with this id. They are dropped, as the
    // finger already arrives as a touch event and would count twice.
    e.button.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(TranslateSdlEvent(e, {640, 360}, {1280, 720}));
}

}  // namespace
}  // namespace engine
