/*
 * Lays out children inside one box with vertical, horizontal and grid groups, some with a fitter
 * that resizes the box itself. Each test adds the group, creates the children in the order they
 * should appear, and calls Canvas::ForceUpdateCanvases to get the layout without running a frame.
 * Results are then read from world corners, with y growing upwards, so the first child of a column
 * has the largest y.
 */
#include <gtest/gtest.h>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::uitest {
namespace {

class LayoutTest : public UiTest {
protected:
    LayoutTest() : canvas_(MakeCanvas()) {
        box_ = &MakeRect("box", canvas_.gameObject(), {0, 0, 200, 300});
    }
    // Creation order is layout order. A test passes -1 for a size it does not want to ask for, and
    // that is also the default for the flexible width.
    RectTransform& Child(const std::string& name, float preferredWidth, float preferredHeight,
                         float flexibleWidth = -1) {
        RectTransform& r = RectTransform::Create(name, *box_);
        auto& e = *r.gameObject().AddComponent<LayoutElement>();
        e.preferredWidth = preferredWidth;
        e.preferredHeight = preferredHeight;
        e.flexibleWidth = flexibleWidth;
        return r;
    }
    /// Screen rectangle of a laid-out child.
    static Rect Placed(const RectTransform& r) {
        // Corners 0 and 2 are opposite each other, the smallest and the largest, which is enough
        // for a rectangle that is not rotated.
        auto c = r.GetWorldCorners();
        return Rect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
    }

    Canvas& canvas_;
    RectTransform* box_ = nullptr;
};

TEST_F(LayoutTest, AVerticalGroupStacksChildrenFromTheTopWithPaddingAndSpacing) {
    auto& group = *box_->gameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {10, 20, 5, 0};
    group.spacing = 4;
    // Without this the spare height would be shared among the children and they would not keep
    // their 50 and 30.
    group.childForceExpandHeight = false;
    RectTransform& a = Child("a", -1, 50);
    RectTransform& b = Child("b", -1, 30);
    Canvas::ForceUpdateCanvases();
    // The padding is left 10, right 20 and top 5, so a runs from x = 10 to 180 and hangs from 300
    // - 5 = 295. Below it, b starts after the spacing of 4, at 245 - 4 = 241.
    EXPECT_EQ(Placed(a), Rect::MinMax(10, 245, 180, 295));
    EXPECT_EQ(Placed(b), Rect::MinMax(10, 211, 180, 241));
}

TEST_F(LayoutTest, ChildAlignmentPlacesContentThatDoesNotFill) {
    auto& group = *box_->gameObject().AddComponent<VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    // Expansion is off both ways so that the child keeps 40 by 50 and there is room left for the
    // alignment to matter.
    group.childForceExpandWidth = false;
    group.childAlignment = TextAnchor::LowerRight;
    RectTransform& a = Child("a", 40, 50);
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Placed(a), Rect::MinMax(160, 0, 200, 50));
}

TEST_F(LayoutTest, AHorizontalGroupSharesSpareRoomByFlexibleSize) {
    box_->SetSizeDelta({300, 40});
    auto& group = *box_->gameObject().AddComponent<HorizontalLayoutGroup>();
    group.childForceExpandWidth = false;
    group.spacing = 10;
    RectTransform& fixed = Child("fixed", 80, 40);
    RectTransform& one = Child("one", 20, 40, 1);
    RectTransform& two = Child("two", 20, 40, 2);
    Canvas::ForceUpdateCanvases();
    // 300 - 80 - 20 - 20 - 2 * 10 = 160 spare, shared 1 : 2.
    EXPECT_FLOAT_EQ(Placed(fixed).width, 80);
    EXPECT_NEAR(Placed(one).width, 20 + 160.0f / 3, 1e-3f);
    EXPECT_NEAR(Placed(two).width, 20 + 320.0f / 3, 1e-3f);
    // The parts add up to the box: 80 + 10 + 73.33 + 10 + 126.67 = 300. A child without a flexible
    // width gets none of the spare room.
    EXPECT_NEAR(Placed(two).xMax(), 300, 1e-3f);
}

TEST_F(LayoutTest, AGridFillsRowsOfFixedCellsAndAFitterSizesTheList) {
    // Puts the pivot at the top left, so the fitter's change of height moves the bottom edge and
    // leaves the top where it is.
    box_->SetPivot({0, 1});
    auto& grid = *box_->gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {60, 40};
    grid.spacing = {10, 5};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    auto& fitter = *box_->gameObject().AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    // Seven cells in three columns make two full rows and one single cell. They ask for no size of
    // their own; the grid's cell size decides.
    for (int i = 0; i < 7; ++i) cells.push_back(&RectTransform::Create("cell", *box_));
    Canvas::ForceUpdateCanvases();
    // Three rows: 3 * 40 + 2 * 5.
    EXPECT_FLOAT_EQ(box_->rect().height, 130);
    Rect top = Placed(*box_);
    EXPECT_EQ(Placed(*cells[0]), Rect::MinMax(0, top.yMax() - 40, 60, top.yMax()));
    // Cell 4 is the second column of the second row: x starts at 60 + 10 = 70, and its top is 40 +
    // 5 = 45 below the box's top. Cell 6 begins the third row, back at x = 0.
    EXPECT_EQ(Placed(*cells[4]), Rect::MinMax(70, top.yMax() - 85, 130, top.yMax() - 45));
    EXPECT_EQ(Placed(*cells[6]).xMin(), 0);
}

TEST_F(LayoutTest, AListOfWrappedTextGrowsWithItsLinesThroughTheFitter) {
    auto& group = *box_->gameObject().AddComponent<VerticalLayoutGroup>();
    group.childForceExpandHeight = false;
    auto& fitter = *box_->gameObject().AddComponent<ContentSizeFitter>();
    fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Text& text = *RectTransform::Create("label", *box_).gameObject().AddComponent<Text>();
    text.fontSize = 20;
    text.text = "one";
    Canvas::ForceUpdateCanvases();
    float oneLine = box_->rect().height;
    // Rules out a box that collapsed to nothing, which would make the comparison with three lines
    // below meaningless.
    EXPECT_GT(oneLine, 15);
    text.text = "one two three four five six seven eight nine ten eleven twelve";
    Canvas::ForceUpdateCanvases();
    // The text's height depends on its width, so the width must be settled before the lines are
    // counted and the box is fitted. The words need at least three lines at 200 units; the 1 taken
    // off is slack for rounding.
    EXPECT_GE(box_->rect().height, 3 * oneLine - 1);
    // Only the height is fitted, so the longer text must wrap and not widen the box.
    EXPECT_FLOAT_EQ(text.rectTransform().rect().width, 200);
}

}  // namespace
}  // namespace engine::uitest
