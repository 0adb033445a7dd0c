// Tilting without a tilting device: a sideways drag on the glass, or an arrow key, turns the
// accelerometer that the gravity, the drinking sound and the toppings all read.
#include <gtest/gtest.h>

#include <cmath>

#include "content/level/GlassTilt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics2D.h"
#include "engine/testing/TestRuntime.h"
#include "gameplay/props/Rotate.h"

namespace content::level {
namespace {

using engine::InputEvent;
using engine::Vector2;
using engine::Vector3;

// Plays pointer, key and sensor events through the input system and checks the accelerometer or
// the 2D gravity that results. SetUp builds the least GlassTilt needs: a main camera, a glass and
// the component pointing at it. Tests choose points in world units, Screen turns them into pixels
// through that camera, and Send delivers one event per frame. Time moves only through rt, so
// easing and key turning are measured on the test clock.
class GlassTiltTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        input = &engine::InputSystem::Install();
        engine::GameObject& cam = rt.Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0, 0, -10});
        camera = cam.AddComponent<engine::Camera>().Get();
        camera->orthographicSize = 15;
        engine::GameObject& glassObject = rt.Create("Glass");
        glassObject.transform().SetPosition({0, -6, 0});
        tilt = rt.Create("Tilt").AddComponent<GlassTilt>().Get();
        // The glass is set before the first frame runs, so the component never has a frame without
        // it.
        tilt->glass = engine::Ref<engine::Transform>(glassObject.transform());
        rt.frame();
    }

    Vector2 Screen(Vector3 world) const {
        Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    /// The middle of the glass's grab area, in world units.
    Vector3 Grab() const { return {0, -6 + tilt->grabCentreHeight, 0}; }
    // Running a frame after each event keeps a press, its move and its release in separate frames.
    void Send(const InputEvent& e) {
        input->Queue(e);
        rt.frame();
    }
    float AccelerometerAngle() const {
        Vector3 a = input->acceleration();
        // Upright is (0, -1), which gives 0 degrees, and (1, 0) gives 90. Negating y puts zero at
        // upright, and atan2 keeps the sign and the angles past 90.
        return std::atan2(a.x, -a.y) * engine::Mathf::Rad2Deg;
    }

    // Owns the objects that camera and tilt point to, so those raw pointers hold only while it
    // lives and the objects are not destroyed.
    engine::testing::TestRuntime rt;
    engine::InputSystem* input = nullptr;
    engine::Camera* camera = nullptr;
    GlassTilt* tilt = nullptr;
};

TEST_F(GlassTiltTest, DraggingTheGlassSidewaysTurnsTheAccelerometerByTheDistance) {
    struct Case {
        float metres;
        float degrees;
        bool topEdgeDown;
    };
    // The rate is 24 degrees a metre: 0.5 gives 12 and -3 gives -72. Ten metres would be 240 but
    // stops at 150. Past 90 degrees the y reading turns positive, hence the flag for 120 and 150.
    const Case cases[] = {
        {0.5f, 12, false}, {2, 48, false}, {-3, -72, false}, {5, 120, true}, {10, 150, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        Vector3 from = Grab();
        Vector3 to{from.x + c.metres, from.y + 1, 0};  // a little up or down does not matter
        Send(InputEvent::PointerDown(0, Screen(from)));
        Send(InputEvent::PointerMove(Screen(to)));
        EXPECT_TRUE(tilt->dragging());
        EXPECT_NEAR(AccelerometerAngle(), c.degrees, 0.5f);
        EXPECT_EQ(input->acceleration().y > 0, c.topEdgeDown);
        EXPECT_NEAR(input->acceleration().Magnitude(), 1, 1e-4f) << "one g, whatever the tilt";
        Send(InputEvent::PointerUp(0, Screen(to)));
        // One second is enough to ease back even from 150 degrees, and the next case needs to
        // start from upright.
        rt.advance(1.0);
        EXPECT_NEAR(AccelerometerAngle(), 0, 1e-3f) << "let go, it eases back upright";
    }
}

TEST_F(GlassTiltTest, LetGoItHandsTheAccelerometerBackToTheDeviceAndTheDesktopImitation) {
    Send(InputEvent::PointerDown(0, Screen(Grab())));
    Send(InputEvent::PointerMove(Screen(Grab() + Vector3{3, 0, 0})));
    Send(InputEvent::PointerUp(0, Screen(Grab() + Vector3{3, 0, 0})));
    rt.advance(1.0);
    // A right-button drag is the desktop imitation's own, and works again.
    Send(InputEvent::PointerDown(1, {500, 900}));
    Send(InputEvent::PointerMove({560, 900}));
    EXPECT_GT(input->acceleration().x, 0.1f);
    Send(InputEvent::PointerUp(1, {560, 900}));
    // A real reading arrives: it must stand, not be overwritten by an idle tilt of 0.
    Send(InputEvent::Acceleration({0.6f, -0.8f, 0}));
    // Many frames pass here, so a tilt that kept writing its resting value would have replaced the
    // reading.
    rt.advance(0.5);
    EXPECT_NEAR(input->acceleration().x, 0.6f, 1e-5f);
}

TEST_F(GlassTiltTest, APressBesideTheGlassTiltsNothing) {
    // One metre outside the grab area's half width. The four metre move that follows would turn
    // the glass 96 degrees if the press had taken hold.
    Vector3 beside = Grab() + Vector3{tilt->grabHalfSize.x + 1, 0, 0};
    Send(InputEvent::PointerDown(0, Screen(beside)));
    Send(InputEvent::PointerMove(Screen(beside + Vector3{4, 0, 0})));
    EXPECT_FALSE(tilt->dragging());
    EXPECT_NEAR(AccelerometerAngle(), 0, 1e-3f);
}

TEST_F(GlassTiltTest, HoldingAnArrowKeyTurnsPastUprightUntilTheTiltGravityPointsUp) {
    // Rotate carries the accelerometer over to Physics2D's gravity, which this test reads as well
    // as the angle.
    rt.Create("GravityRotate").AddComponent<gameplay::Rotate>();
    Send(InputEvent::KeyDown(engine::KeyCode::RightArrow));
    rt.advance(0.5);
    EXPECT_NEAR(tilt->angle(), 45, 3) << "90 degrees a second";
    EXPECT_LT(engine::Physics2D::gravity().y, 0);
    // Two seconds at 90 degrees a second would reach 180, so the angle must be resting on maxAngle
    // by now.
    rt.advance(1.5);
    EXPECT_FLOAT_EQ(tilt->angle(), tilt->maxAngle);
    Vector2 g = engine::Physics2D::gravity();
    EXPECT_GT(g.y, 0) << "turned over, the drink falls out of the top";
    EXPECT_GT(g.x, 0);
    EXPECT_NEAR(g.Magnitude(), 10, 1e-3f);
    Send(InputEvent::KeyUp(engine::KeyCode::RightArrow));
    rt.advance(1.0);
    EXPECT_NEAR(engine::Physics2D::gravity().y, -10, 1e-3f);
}

TEST_F(GlassTiltTest, SwitchedOffMidDragItLetsGoAtOnce) {
    Send(InputEvent::PointerDown(0, Screen(Grab())));
    Send(InputEvent::PointerMove(Screen(Grab() + Vector3{4, 0, 0})));
    // Four metres give 96 degrees. The assertion makes sure there is a large tilt to drop before
    // the object is switched off.
    ASSERT_GT(AccelerometerAngle(), 90);
    tilt->gameObject().SetActive(false);
    // A single frame is allowed, with the pointer still down: switching off skips the easing that
    // a release gets.
    rt.frame();
    EXPECT_NEAR(AccelerometerAngle(), 0, 1e-3f);
}

}  // namespace
}  // namespace content::level
