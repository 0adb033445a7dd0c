#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/CameraFit.h"
#include "engine/graphics/Screen.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

// The screen's size is process-wide: put it back for the next test.
struct ScreenSizeGuard {
    int width = Screen::width(), height = Screen::height();
    ~ScreenSizeGuard() { Screen::SetSize(width, height); }
};

// The content is 8 × 6 units: its corners must be inside the view at every screen shape, and
// touch the view's edge on the side that limits it.
TEST(CameraFitTest, TheContentStaysInViewWhateverTheScreenShape) {
    struct Case {
        int width, height;
        float halfHeight;
    };
    const Case cases[] = {
        {1080, 1920, 4.0f / (1080.0f / 1920.0f)},  // portrait phone: the width limits
        {1920, 1080, 3},                           // landscape: the height limits
        {800, 600, 3},                             // 4:3 is exactly the content's shape
        {300, 1200, 16},                           // a very narrow window
    };
    ScreenSizeGuard keep;
    for (const Case& c : cases) {
        testing::TestRuntime rt;
        Screen::SetSize(c.width, c.height);
        GameObject& o = GameObject::Create("cam");
        Camera& camera = *o.AddComponent<Camera>();
        CameraFit& fit = *o.AddComponent<CameraFit>();
        fit.contentHalfWidth = 4;
        fit.contentHalfHeight = 3;
        rt.frame();
        EXPECT_NEAR(camera.orthographicSize, c.halfHeight, 1e-3f) << c.width << "x" << c.height;
        for (Vector3 corner : {Vector3{-4, -3, 10}, Vector3{4, 3, 10}}) {
            Vector3 v = camera.WorldToViewportPoint(corner);
            EXPECT_GE(v.x, -1e-4f);
            EXPECT_LE(v.x, 1 + 1e-4f);
            EXPECT_GE(v.y, -1e-4f);
            EXPECT_LE(v.y, 1 + 1e-4f);
        }
    }
}

TEST(CameraFitTest, AScreenWithNoAreaKeepsTheContentsHeight) {
    EXPECT_FLOAT_EQ(CameraFit::HalfHeightFor(0, 4, 3), 3);
    EXPECT_FLOAT_EQ(CameraFit::HalfHeightFor(-1, 4, 3), 3);
}

}  // namespace
}  // namespace engine
