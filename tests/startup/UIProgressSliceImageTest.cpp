/*
 * Checks that progress set on one component becomes the fill amount of the sliced image on the
 * same object, and that a value above one is capped.
 */
#include <gtest/gtest.h>

#include "core/SlicedFilledImage.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestRuntime.h"
#include "startup/UIProgressSliceImage.h"

namespace {

TEST(UIProgressSliceImageTest, FillsTheSlicedImageBesideItWithinRange) {
    engine::testing::TestRuntime rt;
    engine::GameObject& o = rt.Create("Bar");
    auto image = o.AddComponent<core::SlicedFilledImage>();
    auto progress = o.AddComponent<startup::UIProgressSliceImage>();
    progress->SetProgress(0.4f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.4f);
    // 1.5 lies past the full mark, so the image ends at 1.0.
    progress->SetProgress(1.5f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);

    auto alone = rt.Create("NoImage").AddComponent<startup::UIProgressSliceImage>();
    alone->SetProgress(0.5f);  // nothing beside it: no effect, no crash
}

}  // namespace
