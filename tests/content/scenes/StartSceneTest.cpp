/*
 * Loads the start scene in the headless shell and follows its loading screen frame by frame until
 * it hides. Samples of the text and bar gathered on the way show that the screen was moving, and
 * the time it took is held to a narrow range. Afterwards the home scene, the persistent game
 * object and the music must be there.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/scenes/Start.h"
#include "core/SlicedFilledImage.h"
#include "engine/ui/Text.h"
#include "gameplay/ManagerGameDontDestroy.h"
#include "gameplay/home/MenuHome.h"
#include "presentation/sound/SoundManager.h"
#include "startup/LoadingPanel.h"
#include "tests/content/scenes/ShellTestSupport.h"

namespace content {
namespace {

TEST(StartSceneTest, StartsAtBuildIndexZeroAndShowsTheLoadingScreenUntilHomeIsUp) {
    testing::ShellRuntime shell;
    ASSERT_TRUE(engine::SceneRegistry::FindByIndex(0));
    EXPECT_EQ(engine::SceneRegistry::FindByIndex(0)->name, kStartScene);
    shell.Load(kStartScene);

    auto* panel = engine::FindObjectOfType<startup::LoadingPanel>(true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->LoadingObj);
    auto* bar = panel->LoadingObj->GetComponentInChildren<core::SlicedFilledImage>(true);
    ASSERT_NE(bar, nullptr);

    // The settings ask for 2.5 s of loading screen after a 0.5 s delay: sample it as it runs.
    std::set<std::string> percents;
    std::set<std::string> hints;
    std::set<int> fills;
    double seen = 0;
    // The limit of 10 s, about 600 frames, ends the loop when the screen never hides; the check
    // after it then reports that.
    while (panel->LoadingObj->activeSelf() && seen < 10) {
        percents.insert(panel->LabelProgress->text);
        hints.insert(panel->TextLoading->text);
        // Cut to whole percents, so 0.437 and 0.431 both give 43 and tiny movements do not count
        // as new values.
        fills.insert(static_cast<int>(bar->fillAmount() * 100));
        shell.rt().frame();
        seen += 1.0 / 60;
    }
    EXPECT_FALSE(panel->LoadingObj->activeSelf()) << "the loading screen never went away";
    // Delay and display add up to 3.0 s, but the three frames run by Load, 0.05 s, are not in this
    // count.
    EXPECT_GE(seen, 2.9);
    EXPECT_LT(seen, 3.3);
    // A moving bar, a changing percentage and more than one hint line.
    EXPECT_GT(percents.size(), 10u);
    EXPECT_GT(fills.size(), 10u);
    EXPECT_GE(hints.size(), 2u);

    EXPECT_EQ(shell.ActiveScene(), "Home");
    EXPECT_NE(engine::FindObjectOfType<gameplay::home::MenuHome>(), nullptr);
    // The persistent services came along; the music plays.
    auto* game = gameplay::ManagerGameDontDestroy::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->glassList.empty());
    auto* sound = presentation::sound::SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->musicSource);
    EXPECT_TRUE(sound->musicSource->isPlaying());
}

}  // namespace
}  // namespace content
