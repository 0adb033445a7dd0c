/*
 * Changes components and parents on live interface objects and checks that raycasts, drawing scale
 * and canvas order follow. The fixture lays a bare rectangle over a full-size image and runs one
 * frame, so the interface already knows both objects before a test alters them. Most checks then
 * probe the point (150, 150), which lies inside both.
 */
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

// The interface remembers each object's components between frames; these pin down that it
// notices when they change.
class ComponentChangesTest : public UiTest {
protected:
    ComponentChangesTest() : canvas(MakeCanvas()) {
        back = &MakeImage("back", canvas.gameObject(), {0, 0, 400, 300});
        // Has no graphic yet, so the pointer passes through to back until a test adds one.
        front = &MakeRect("front", canvas.gameObject(), {100, 100, 100, 100});
        rt().frame();
    }
    GameObject* HitAt(Vector2 at) { return ui().Raycast(at).gameObject.Get(); }

    Canvas& canvas;
    Image* back = nullptr;
    RectTransform* front = nullptr;
};

TEST_F(ComponentChangesTest, AGraphicAddedLaterIsDrawnAndHitAndGoneOnceDestroyed) {
    EXPECT_EQ(HitAt({150, 150}), &back->gameObject());
    Image& added = *front->gameObject().AddComponent<Image>();
    // No frame runs between the change and the raycast, so the new image must be found at once;
    // the same goes for its removal.
    EXPECT_EQ(HitAt({150, 150}), &front->gameObject());
    DestroyImmediate(added);
    EXPECT_EQ(HitAt({150, 150}), &back->gameObject());
}

TEST_F(ComponentChangesTest, AGroupAddedOrRemovedLaterChangesWhatThePointerReaches) {
    front->gameObject().AddComponent<Image>();
    auto& group = *front->gameObject().AddComponent<CanvasGroup>();
    // The image stays, but the pointer now goes through it to the one behind.
    group.blocksRaycasts = false;
    EXPECT_EQ(HitAt({150, 150}), &back->gameObject());
    DestroyImmediate(group);
    EXPECT_EQ(HitAt({150, 150}), &front->gameObject());
}

TEST_F(ComponentChangesTest, AnElementMovedToAnotherCanvasTakesThatCanvasesScaleAndOrder) {
    Canvas& scaled = MakeCanvas("Scaled", 5);
    auto& scaler = *scaled.gameObject().AddComponent<CanvasScaler>();
    scaler.referenceResolution = {200, 150};  // twice the screen's pixels per unit
    rt().frame();
    Text& label = *front->gameObject().AddComponent<Text>();
    label.fontSize = 20;
    label.text = "Hi";
    rt().frame();
    const float before = label.layout().height;

    front->transform().SetParent(&scaled.transform(), false);
    // At the new scale the element covers 200 to 400 pixels each way, so (250, 250) hits it. On
    // the first canvas it ended at 200, and back also lies under that point, so the hit proves
    // both the scale and the higher order.
    rt().frame();
    EXPECT_NEAR(label.layout().height, 2 * before, 2);
    // Its corner was at (100, 100) units: twice that in pixels, above the first canvas.
    EXPECT_EQ(ui().Raycast({250, 250}).canvas.Get(), &scaled);
}

}  // namespace
}  // namespace engine::uitest
