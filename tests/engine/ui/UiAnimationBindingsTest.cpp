/*
 * Plays animation clips on a menu panel and checks that their named curves reach the interface's
 * properties. Each test adds components to the panel, builds a clip, hands it to Play and then
 * steps the runtime to a chosen time before reading values back. The tests also settle where the
 * opacity property goes: to a CanvasGroup if the object has one, otherwise to the colour of its
 * graphic.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Time.h"
#include "engine/graphics/Screen.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A canvas with a menu panel under it, and an animator on the panel that plays one clip.
class UiClipTest : public ::testing::Test {
protected:
    // The runtime member is already built when this body runs, so the systems and objects can be
    // created in it. The screen size comes before the canvas, whose middle the show test later
    // relies on.
    UiClipTest() {
        Screen::SetSize(400, 300);
        AnimationSystem::Install();
        canvas = rt.Create("Canvas").AddComponent<Canvas>().Get();
        panel = &RectTransform::Create("Menu", canvas->gameObject());
        panel->SetSizeDelta({200, 100});
    }

    // Wraps the clip in a controller with one state, named after the clip, and starts that state.
    // The tests call it last, once the components and children that the clip's curves name are in
    // place.
    Animator& Play(std::shared_ptr<AnimationClip> clip) {
        auto controller = std::make_shared<AnimatorController>("menu");
        controller->AddState(clip->name, clip);
        Animator& animator = *panel->gameObject().AddComponent<Animator>();
        // Unscaled time keeps the clip moving when the time scale is 0, as in the show test.
        animator.updateMode = AnimatorUpdateMode::UnscaledTime;
        animator.SetController(controller);
        animator.Play(clip->name);
        return animator;
    }

    testing::TestRuntime rt;
    // These two point at objects that live in the runtime; the fixture doesn't own them.
    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
};

TEST_F(UiClipTest, AShowClipFadesTheGroupInAndSlidesThePanelUpWhilePaused) {
    auto& group = *panel->gameObject().AddComponent<CanvasGroup>();
    Image& label = *RectTransform::Create("Label", *panel).gameObject().AddComponent<Image>();
    auto show = std::make_shared<AnimationClip>("Show", 0.5f);
    show->SetCurve("", "opacity", AnimationCurve::Linear(0, 0, 0.5f, 1));
    show->SetVectorKeys("", "anchoredPosition", {{0, {0, -300, 0}}, {0.5f, {0, 0, 0}}});
    // A switch is driven by a number here: about halfway up the curve it still reads as off, and
    // at 1 it is on.
    show->SetCurve("", "interactable", AnimationCurve::Linear(0, 0, 0.5f, 1));
    Play(show);
    Time::SetTimeScale(0);

    // Halfway through the 0.5 second clip, opacity is 0.5 and the panel is at -300 / 2 = -150.
    rt.frame(0.25);
    EXPECT_NEAR(group.alpha, 0.5f, 0.02f);
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(label.gameObject()), 0.5f, 0.02f);
    EXPECT_NEAR(panel->anchoredPosition().y, -150, 5);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(label.gameObject()));

    // This runs past the clip's end, so the last keys must hold exactly.
    rt.advance(0.5);
    EXPECT_FLOAT_EQ(group.alpha, 1);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, 0);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(label.gameObject()));
    // The rectangle's place reaches what is drawn, not just the field.
    Canvas::ForceUpdateCanvases();
    // With no offset left, the panel sits at half the screen's height, 300 / 2 = 150.
    EXPECT_FLOAT_EQ(panel->transform().position().y, 150);
}

TEST_F(UiClipTest, ClipsReachEveryInterfaceProperty) {
    Image& image = *panel->gameObject().AddComponent<Image>();
    image.type = ImageType::Filled;
    struct Case {
        const char* property;
        float end;
        std::function<float()> read;
    };
    // Each end value differs from 1, where all the curves start, so a curve stuck on its first key
    // would fail. The readers capture by reference and fetch the value only when called, after the
    // clip has played.
    const Case cases[] = {
        {"color.r", 0.25f, [&] { return image.color.r; }},
        {"color.a", 0.5f, [&] { return image.color.a; }},
        {"fillAmount", 0.3f, [&] { return image.fillAmount; }},
        {"sizeDelta.x", 640, [&] { return panel->sizeDelta().x; }},
        {"sizeDelta.y", 48, [&] { return panel->sizeDelta().y; }},
        {"anchoredPosition.x", -20, [&] { return panel->anchoredPosition().x; }},
        {"localScale.x", 1.2f, [&] { return panel->transform().localScale().x; }},
        {"enabled", 0, [&] { return image.enabled() ? 1.0f : 0.0f; }},
    };
    auto clip = std::make_shared<AnimationClip>("Pulse", 1.0f);
    for (const Case& c : cases) {
        clip->SetCurve("", c.property, AnimationCurve::Linear(0, 1, 1, c.end));
    }
    Play(clip);
    // Stepping 0.1 past the one-second clip makes sure the final key is the one applied.
    rt.advance(1.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        EXPECT_NEAR(c.read(), c.end, 1e-4f);
    }
}

TEST_F(UiClipTest, OpacityFadesTheGroupBesideTheBackgroundSoTheWholeDialogFades) {
    Image& background = *panel->gameObject().AddComponent<Image>();  // before the group
    auto& group = *panel->gameObject().AddComponent<CanvasGroup>();
    Image& button = *RectTransform::Create("Button", *panel).gameObject().AddComponent<Image>();
    auto fade = std::make_shared<AnimationClip>("Fade", 1.0f);
    fade->SetCurve("", "opacity", AnimationCurve::Linear(0, 1, 1, 0));
    Play(fade);
    rt.advance(0.5);
    EXPECT_NEAR(group.alpha, 0.5f, 0.03f);
    // The background's own colour must stay opaque: if the clip halved both it and the group, the
    // fade would count twice, 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(background.color.a, 1);
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(button.gameObject()), 0.5f, 0.03f);
}

TEST_F(UiClipTest, OpacityFadesTheGraphicWhenTheObjectHasNoGroup) {
    Text& title = *panel->gameObject().AddComponent<Text>();
    auto fade = std::make_shared<AnimationClip>("Fade", 1.0f);
    fade->SetCurve("", "opacity", AnimationCurve::Linear(0, 1, 1, 0));
    // An empty path means the animator's own object, while this one names a child. The child may
    // be created after the curve, as long as it exists before the clip plays.
    fade->SetCurve("Icon", "color.g", AnimationCurve::Linear(0, 1, 1, 0));
    Image& icon = *RectTransform::Create("Icon", *panel).gameObject().AddComponent<Image>();
    Play(fade);
    rt.advance(0.5);
    EXPECT_NEAR(title.color.a, 0.5f, 0.03f);
    EXPECT_NEAR(icon.color.g, 0.5f, 0.03f);
    // The opacity curve has the empty path, so it changes the title's colour and leaves the
    // child's alpha alone.
    EXPECT_FLOAT_EQ(icon.color.a, 1);
}

}  // namespace
}  // namespace engine
