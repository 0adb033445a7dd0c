#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

// A 200 x 200 viewport over a 200 x 1000 list whose top starts at the viewport's top.
class ScrollRectTest : public UiTest {
protected:
    ScrollRectTest() {
        Canvas& canvas = MakeCanvas();
        RectTransform& view = MakeRect("view", canvas.gameObject(), {100, 50, 200, 200});
        view.gameObject().AddComponent<Image>();
        view.gameObject().AddComponent<RectMask2D>();
        scroll_ = &*view.gameObject().AddComponent<ScrollRect>();
        content_ = &RectTransform::Create("content", view);
        content_->Place({0, 1}, {0, 1}, {0, 0}, {200, 1000});
        scroll_->content = content_;
    }
    float Y() const { return content_->anchoredPosition().y; }
    /// Drags up by `pixels`, `steps` frames of dt each, and lets go.
    void Fling(float pixels, int steps) {
        Vector2 at{200, 100};
        Down(at);
        for (int i = 1; i <= steps; ++i)
            Move({at.x, at.y + pixels * static_cast<float>(i) / steps});
        Up({at.x, at.y + pixels});
    }

    ScrollRect* scroll_ = nullptr;
    RectTransform* content_ = nullptr;
};

TEST_F(ScrollRectTest, AFlungListCoastsAndSlowsByTheDecelerationRateEachFrame) {
    Fling(200, 10);  // 20 pixels a frame at 60 frames a second
    float release = Y();
    float speed = scroll_->velocity().y;
    EXPECT_GT(speed, 600);
    const float dt = 1.0f / 60;
    for (int frame = 0; frame < 30; ++frame) {
        float before = Y();
        float expected = speed * std::pow(scroll_->decelerationRate, dt);
        rt().frame(dt);
        EXPECT_NEAR(scroll_->velocity().y, expected, 1e-2f) << frame;
        EXPECT_NEAR(Y() - before, expected * dt, 1e-2f) << frame;
        speed = expected;
    }
    EXPECT_GT(Y(), release + 100);
    rt().advance(10);
    EXPECT_EQ(scroll_->velocity().y, 0);  // it comes to rest
}

TEST_F(ScrollRectTest, PulledPastTheTopItStretchesLessThanTheFingerAndSpringsBack) {
    Down({200, 100});
    Move({200, 70});
    Move({200, 40});  // 60 pixels down from the top end
    EXPECT_LT(Y(), 0);
    EXPECT_GT(Y(), -60);
    Up({200, 40});
    float last = Y();
    for (int i = 0; i < 30; ++i) {
        rt().frame();
        EXPECT_GE(Y(), last - 1e-3f);
        last = Y();
    }
    EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollRectTest, AClampedListStopsAtItsEnds) {
    scroll_->movementType = ScrollRect::MovementType::Clamped;
    Down({200, 100});
    Move({200, 50});
    EXPECT_FLOAT_EQ(Y(), 0);
    Up({200, 50});
    scroll_->SetVerticalNormalizedPosition(0);  // the bottom end
    EXPECT_FLOAT_EQ(Y(), 800);
    Fling(300, 3);
    rt().advance(1);
    EXPECT_FLOAT_EQ(Y(), 800);
}

TEST_F(ScrollRectTest, TheWheelScrollsTheListUnderThePointer) {
    Move({200, 150});
    ui().QueueScroll({0, -2});  // towards the user: further down the list
    rt().frame();
    EXPECT_FLOAT_EQ(Y(), 2 * scroll_->scrollSensitivity);
    Move({10, 10});  // off the list: the wheel does nothing to it
    ui().QueueScroll({0, -2});
    rt().frame();
    EXPECT_FLOAT_EQ(Y(), 2 * scroll_->scrollSensitivity);
}

TEST_F(ScrollRectTest, WheelEventsFromThePlatformScrollOnceInTheFrameThatSamplesThem) {
    Move({200, 150});
    input().Queue(InputEvent::Scroll({0, -1}));
    input().Queue(InputEvent::Scroll({0, -0.5f}));  // a touchpad's fraction
    EXPECT_FLOAT_EQ(Y(), 0);                        // nothing moves until the frame samples input
    rt().frame();
    EXPECT_FLOAT_EQ(Y(), 1.5f * scroll_->scrollSensitivity);
    rt().frame();
    EXPECT_FLOAT_EQ(Y(), 1.5f * scroll_->scrollSensitivity);

    input().Queue(InputEvent::Scroll({0, 1}));  // away from the user: back up
    rt().frame();
    EXPECT_FLOAT_EQ(Y(), 0.5f * scroll_->scrollSensitivity);
}

TEST_F(ScrollRectTest, ANormalizedPositionOfOneIsTheTop) {
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 1, 1e-4f);
    scroll_->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(Y(), 400);
    EXPECT_NEAR(scroll_->verticalNormalizedPosition(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine::uitest
