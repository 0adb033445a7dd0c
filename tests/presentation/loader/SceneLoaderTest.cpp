/*
 * Drives SceneLoader through normal, delayed, replaced, failed and fast loads, and through the
 * components that start a load themselves. LoadScene covers the screen, loads the scene while the
 * progress displays run for the requested duration, then fades the cover and calls the callback.
 * The tests move time by frames and check the cover's state, its alpha and marker objects left by
 * the loaded scenes. Times are in unscaled seconds, so a time scale of 0 must not change the
 * results.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/SlicedFilledImage.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/testing/TestRuntime.h"
#include "engine/text/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "presentation/loader/ButtonSwitchScene.h"
#include "presentation/loader/SceneAutoLoadOnStart.h"
#include "presentation/loader/SceneLoader.h"

namespace presentation::loader {
namespace {

/// Scenes "Next" and "Other" that take 0.5 s to load and leave a marker object; a persistent
/// loader with every progress display.
class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() {
        for (const char* name : {"Next", "Other"}) {
            // The lambda keeps a copy of the name pointer, which stays valid after the loop
            // because it points at a string literal. The marker it creates, such as "NextMarker",
            // is what Loaded looks for.
            engine::SceneRegistry::Register({name, std::string("Scenes/") + name, -1,
                                             [name](engine::Scene&) {
                                                 engine::GameObject::Create(std::string(name) +
                                                                            "Marker");
                                             },
                                             0.5});
        }
        engine::GameObject& root = rt.Create("SceneLoader");
        // The root stays inactive while the loader's references are filled in and is activated
        // last, so the loader starts with its displays already connected.
        root.SetActive(false);
        loader = &*root.AddComponent<SceneLoader>();
        engine::GameObject& overlay = engine::GameObject::Create("Overlay", root);
        overlay.AddComponent<engine::Canvas>();
        loader->_canvasGroup = overlay.AddComponent<engine::CanvasGroup>();
        // The overlay starts inactive, so Covered is false until a load begins.
        overlay.SetActive(false);
        auto& label = engine::RectTransform::Create("Label", overlay);
        loader->labelLoading = label.gameObject().AddComponent<engine::Text>();
        auto& bar = engine::RectTransform::Create("Bar", overlay);
        loader->progress = bar.gameObject().AddComponent<core::SlicedFilledImage>();
        auto& image = engine::RectTransform::Create("Image", overlay);
        loader->progressImage = image.gameObject().AddComponent<engine::Image>();
        auto& slider = engine::RectTransform::Create("Slider", overlay);
        loader->slider = slider.gameObject().AddComponent<engine::Slider>();
        decoration = &engine::GameObject::Create("Decoration", overlay);
        loader->decorateObject = decoration;
        root.SetActive(true);
    }

    bool Covered() const { return loader->_canvasGroup->gameObject().activeSelf(); }
    float Alpha() const { return loader->_canvasGroup->alpha; }
    std::string Label() const { return loader->labelLoading->text; }
    static bool Loaded(const std::string& scene) {
        return engine::GameObject::Find(scene + "Marker") != nullptr;
    }
    /// Runs frames until `total` real seconds have passed since the test's start.
    void RunTo(double total) { rt.advance(total - rt.runtime().clock().unscaledTime); }

    engine::testing::TestRuntime rt;
    SceneLoader* loader = nullptr;
    engine::GameObject* decoration = nullptr;
    // Counts callback calls. Some tests add different amounts to tell which callback ran.
    int hided = 0;
};

TEST_F(SceneLoaderTest, AFastSceneStaysCoveredForTheWholeDurationThenFadesForASecond) {
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        engine::Time::SetTimeScale(timeScale);
        // The clock keeps running between passes, so times are taken relative to the start of the
        // current one.
        const double start = rt.runtime().clock().unscaledTime;
        auto at = [&](double t) { RunTo(start + t); };
        hided = 0;
        // The second pass loads a different scene, so a marker from the first pass cannot be
        // mistaken for its result.
        loader->LoadScene(timeScale == 1 ? "Next" : "Other", 3, [this] { ++hided; });
        EXPECT_TRUE(Covered());
        EXPECT_FLOAT_EQ(Alpha(), 1);

        // The scene needs 0.5 s and is ready by now, yet the cover has to stay opaque until the 3
        // s progress ends.
        at(0.7);
        EXPECT_TRUE(Loaded(timeScale == 1 ? "Next" : "Other"));
        EXPECT_FLOAT_EQ(Alpha(), 1) << "covered until the progress has run";
        at(1.5);
        EXPECT_NEAR(loader->progress->fillAmount(), 0.5f, 0.03f);
        EXPECT_NEAR(loader->progressImage->fillAmount, 0.5f, 0.03f);
        EXPECT_NEAR(loader->slider->value(), 0.5f, 0.03f);
        at(2.9);
        EXPECT_FALSE(loader->isLoadingUIProgressOver);
        EXPECT_FLOAT_EQ(Alpha(), 1);
        at(3.1);
        EXPECT_TRUE(loader->isLoadingUIProgressOver);
        EXPECT_EQ(Label(), "Loading...100.0%");
        // The fade runs from 3 s to 4 s, so at 3.55 s alpha is about 0.45, within the 0.1
        // tolerance. The callback waits until the cover is gone.
        at(3.55);
        EXPECT_NEAR(Alpha(), 0.5f, 0.1f);
        EXPECT_TRUE(Covered());
        EXPECT_EQ(hided, 0);
        at(4.15);
        EXPECT_FALSE(Covered());
        EXPECT_EQ(hided, 1);
        at(5);
        EXPECT_EQ(hided, 1) << "once";
        EXPECT_TRUE(decoration->activeSelf()) << "only hidden when asked";
    }
}

TEST_F(SceneLoaderTest, ThePercentageIsWrittenInThePlayersCulture) {
    struct Case {
        const char* culture;
        const char* done;
    };
    for (const Case& c : {Case{"en-US", "Loading...100.0%"}, Case{"de-DE", "Loading...100,0%"}}) {
        SCOPED_TRACE(c.culture);
        // The scoped culture ends with each pass, so the two cases do not affect one another. Only
        // the decimal separator differs between the expected strings.
        engine::ScopedCulture culture(c.culture);
        loader->DoUILoadingProgress(0.5f);
        EXPECT_THAT(Label(), ::testing::StartsWith("Loading..."));
        rt.advance(0.6);
        EXPECT_EQ(Label(), c.done);
        EXPECT_TRUE(loader->isLoadingUIProgressOver);
    }
}

TEST_F(SceneLoaderTest, ADurationOfZeroOrLessEndsTheProgressAtOnce) {
    for (const float duration : {0.0f, -1.0f}) {
        loader->DoUILoadingProgress(duration);
        rt.frame();
        EXPECT_TRUE(loader->isLoadingUIProgressOver) << duration;
    }
}

TEST_F(SceneLoaderTest, ADelayPostponesOnlyTheNextLoad) {
    // The 2 s delay plus the 0.5 s load puts the scene at about 2.5 s, between the checks at 2.3
    // and 2.7. The delay is then back to 0, so the second load is done within 0.7 s.
    loader->SetDelay(2);
    loader->LoadScene("Next", 0);
    RunTo(2.3);
    EXPECT_FALSE(Loaded("Next"));
    RunTo(2.7);
    EXPECT_TRUE(Loaded("Next"));
    RunTo(4);
    EXPECT_FLOAT_EQ(loader->delay, 0);

    const double start = rt.runtime().clock().unscaledTime;
    loader->LoadScene("Other", 0);
    RunTo(start + 0.7);
    EXPECT_TRUE(Loaded("Other"));
}

TEST_F(SceneLoaderTest, ANewLoadAbandonsTheEarlierOneAndItsCallback) {
    // The callbacks add 10 and 1, so a final value of 1 shows that only the second ran. The
    // replacement starts at 1 s, and its one second progress and one second fade end at about 3 s.
    loader->LoadScene("Next", 3, [this] { hided += 10; });
    RunTo(1);
    loader->LoadScene("Other", 1, [this] { hided += 1; });
    RunTo(4);
    EXPECT_EQ(hided, 1);
    EXPECT_TRUE(Loaded("Other"));
    EXPECT_FALSE(Covered());
}

TEST_F(SceneLoaderTest, AMissingSceneIsLoggedAndTheScreenIsUncovered) {
    engine::LogCapture log;
    // This name is not registered. The load still goes through its one second progress and one
    // second fade, so a failure cannot leave the player behind the cover, and the callback still
    // runs once.
    loader->LoadScene("Nowhere", 1, [this] { ++hided; });
    RunTo(2.2);
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_FALSE(Covered());
    EXPECT_EQ(hided, 1);
}

TEST_F(SceneLoaderTest, TheFastLoadFadesInPausesAndFadesOutInRealTime) {
    engine::Time::SetTimeScale(0);
    // The cover is active immediately but starts transparent, unlike LoadScene, which starts
    // opaque. It is opaque by 0.55 s, still opaque at 0.7 s, part way through fading out at 1.0 s
    // and gone by 1.3 s.
    loader->FastLoadScene("Next", 1, [this] { ++hided; });
    EXPECT_FALSE(decoration->activeSelf());
    EXPECT_TRUE(Covered());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    RunTo(0.3);
    EXPECT_GT(Alpha(), 0.3f);
    EXPECT_LT(Alpha(), 1);
    RunTo(0.55);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    RunTo(0.7);
    EXPECT_FLOAT_EQ(Alpha(), 1) << "the pause";
    EXPECT_TRUE(Loaded("Next")) << "loaded at once, behind the fade";
    RunTo(1.0);
    EXPECT_GT(Alpha(), 0);
    EXPECT_LT(Alpha(), 1);
    EXPECT_EQ(hided, 0);
    RunTo(1.3);
    EXPECT_FALSE(Covered());
    EXPECT_EQ(hided, 1);
}

TEST_F(SceneLoaderTest, TheSceneObjectsAskTheLoaderForTheirScene) {
    struct Case {
        const char* name;
        bool button;
    };
    for (const Case& c : {Case{"on start", false}, Case{"on a button click", true}}) {
        SCOPED_TRACE(c.name);
        const double start = rt.runtime().clock().unscaledTime;
        const std::string scene = c.button ? "Other" : "Next";
        engine::GameObject& o = engine::GameObject::Create("Switch");
        engine::Button* button = nullptr;
        if (c.button) {
            button = &*o.AddComponent<engine::Button>();
            auto& s = *o.AddComponent<ButtonSwitchScene>();
            s.scene.scenePath = "Scenes/" + scene;
            s.duration = 0.2f;
        } else {
            auto& s = *o.AddComponent<SceneAutoLoadOnStart>();
            // The duration is left at its default here, so the last check allows 2.5 s for the
            // cover to go.
            s.scene.scenePath = "Scenes/" + scene;
        }
        rt.frame();
        // One frame is enough for the on-start component to begin its load, while the button
        // version must wait for the press.
        EXPECT_EQ(Covered(), !c.button);
        if (button != nullptr) button->Press();
        EXPECT_TRUE(Covered());
        RunTo(start + 0.8);
        EXPECT_TRUE(Loaded(scene));
        RunTo(start + 2.5);
        EXPECT_FALSE(Covered());
    }
}

}  // namespace
}  // namespace presentation::loader
