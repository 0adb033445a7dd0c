/*
 * Builds the loader overlay in code and follows one load from covering the screen to uncovering
 * it. CreateSceneLoader is called twice to show that the second call returns the existing loader.
 * The cover starts inactive, sorts above the top-most dialogs and is switched on for the duration
 * of a load.
 */
#include <gtest/gtest.h>

#include "core/SlicedFilledImage.h"
#include "engine/core/SceneRegistry.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Canvas.h"
#include "presentation/loader/SceneLoaderOverlay.h"
#include "presentation/menus/DialogBase.h"

namespace presentation::loader {
namespace {

TEST(SceneLoaderOverlayTest, TheBuiltLoaderCoversEveryScreenWhileItLoadsAndIsMadeOnce) {
    engine::testing::TestRuntime rt;
    engine::SceneRegistry::Register({"Next", "Scenes/Next", -1, nullptr, 0.2});
    SceneLoader& loader = CreateSceneLoader();
    EXPECT_EQ(&CreateSceneLoader(), &loader);
    EXPECT_EQ(SceneLoader::Instance(), &loader);
    ASSERT_TRUE(loader._canvasGroup);
    ASSERT_TRUE(loader.progress);
    ASSERT_TRUE(loader.labelLoading);
    ASSERT_TRUE(loader.decorateObject);
    EXPECT_FALSE(loader._canvasGroup->gameObject().activeSelf());
    EXPECT_GT(loader._canvasGroup->GetComponent<engine::Canvas>()->sortingOrder,
              menus::Dialog<>::kTopOverAllOrder);

    // The arguments ask for a one second progress, no callback and a hidden decoration. Half a
    // second in, the bar should therefore be about half full.
    loader.LoadScene("Next", 1, nullptr, true);
    rt.advance(0.5);
    EXPECT_TRUE(loader._canvasGroup->gameObject().activeSelf());
    EXPECT_FALSE(loader.decorateObject->activeSelf());
    EXPECT_NEAR(loader.progress->fillAmount(), 0.5f, 0.05f);
    EXPECT_EQ(SceneLoader::Instance(), &loader) << "it outlives the scene it loaded from";
    rt.advance(2);
    EXPECT_FALSE(loader._canvasGroup->gameObject().activeSelf());
}

}  // namespace
}  // namespace presentation::loader
