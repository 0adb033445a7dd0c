/*
 * Checks how a clip's curves, addressed by object path and property name, reach the fields of
 * components. The tests build objects, give a clip to an animator on the root, advance the runtime
 * in steps of 0.05 s and read the fields back. Paths are relative to the animator's object, and an
 * empty path is that object itself. Component types the engine does not know take part once a
 * getter and a setter are registered for them under a name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/AnimationBindings.h"
#include "engine/core/Log.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "tests/engine/animation/AnimationTestSupport.h"

namespace {

using namespace engine;
using engine::testing::AnimationTest;

class AnimationBindingsTest : public AnimationTest {};

TEST_F(AnimationBindingsTest, ActiveFlagCurveShowsAndHidesAChild) {
    GameObject& root = rt.Create("Glass");
    GameObject& splash = GameObject::Create("Splash", root);
    splash.SetActive(false);
    auto clip = std::make_shared<AnimationClip>("Splash", 1);
    clip->SetCurve("Splash", "active",
                   {{0, 0, Interpolation::Constant},
                    {0.3f, 1, Interpolation::Constant},
                    {0.6f, 0, Interpolation::Constant}});
    // The animator sits on the root, which stays active while the clip switches the child off and
    // on.
    AnimatorOn(root, ControllerOf({clip}));
    // The three reads fall at 0.2, 0.4 and 0.7 s, well between the keys at 0, 0.3 and 0.6, so
    // rounding in the summed steps cannot change the result.
    rt.advance(0.2, 0.05);
    EXPECT_FALSE(splash.activeSelf());
    rt.advance(0.2, 0.05);
    EXPECT_TRUE(splash.activeSelf());
    rt.advance(0.3, 0.05);
    EXPECT_FALSE(splash.activeSelf());
}

TEST_F(AnimationBindingsTest, MaterialCurvesWriteTheRenderersOwnCopyOfItsMaterial) {
    auto shared = std::make_shared<Material>("skin");
    shared->SetFloat("_Glow", 0);
    shared->SetColor("_Tint", Color::white());
    GameObject& root = rt.Create("Character");
    GameObject& body = GameObject::Create("Body", root);
    body.AddComponent<MeshRenderer>()->material = shared;
    GameObject& other = rt.Create("Other");
    other.AddComponent<MeshRenderer>()->material = shared;

    auto clip = std::make_shared<AnimationClip>("OnFire", 1);
    clip->SetCurve("Body", "material._Glow", AnimationCurve::Linear(0, 0, 1, 2));
    // Half way from white to {1, 0, 0, 0.5}, green is 0.5 and alpha 0.75.
    clip->SetColorKeys("Body", "material._Tint", {{0, Color::white()}, {1, {1, 0, 0, 0.5f}}});
    AnimatorOn(root, ControllerOf({clip}));
    rt.advance(0.5, 0.05);

    const auto& own = body.GetComponent<MeshRenderer>()->material;
    // Compares pointers: the animated renderer has to hold a different material by now, or its
    // writes would also show on "Other".
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->Shader, "skin");
    EXPECT_NEAR(own->GetFloat("_Glow"), 1, 1e-4);
    Color tint = own->GetColor("_Tint");
    EXPECT_NEAR(tint.g, 0.5f, 1e-4);
    EXPECT_NEAR(tint.a, 0.75f, 1e-4);
    EXPECT_EQ(other.GetComponent<MeshRenderer>()->material, shared);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Glow"), 0);
    EXPECT_EQ(shared->GetColor("_Tint"), Color::white());
}

TEST_F(AnimationBindingsTest, SpriteColourAndOpacity) {
    GameObject& root = rt.Create("Overlay");
    auto& sprite = *root.AddComponent<SpriteRenderer>();
    sprite.color = {0.2f, 0.4f, 0.6f, 1};
    auto fade = std::make_shared<AnimationClip>("FadeIn", 1);
    fade->SetCurve("", "opacity", AnimationCurve::Linear(0, 0, 1, 1));
    // Names a single channel, so green must keep the 0.4 set above, while "opacity" ends up in the
    // colour's alpha.
    fade->SetCurve("", "color.r", AnimationCurve::Constant(1));
    AnimatorOn(root, ControllerOf({fade}));
    rt.advance(0.25, 0.05);
    EXPECT_NEAR(sprite.color.a, 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(sprite.color.r, 1);
    EXPECT_FLOAT_EQ(sprite.color.g, 0.4f);
}

/// Stands in for a type the engine does not know, such as an interface group.
struct Dimmer : Component {
    float alpha = 1;
    Vector3 offset;
};

TEST_F(AnimationBindingsTest, RegisteredPropertiesOfAnyComponentAnimate) {
    auto& bindings = AnimationBindings::Current();
    bindings.AddFloat<Dimmer>(
        "opacity", [](const Dimmer& d) { return d.alpha; },
        [](Dimmer& d, float v) { d.alpha = v; });
    // A property registered as a vector can be animated one axis at a time, as "offset.y" does
    // below.
    bindings.AddVector3<Dimmer>(
        "offset", [](const Dimmer& d) { return d.offset; },
        [](Dimmer& d, Vector3 v) { d.offset = v; });
    GameObject& root = rt.Create("Dialog");
    auto& dimmer = *root.AddComponent<Dimmer>();
    auto clip = std::make_shared<AnimationClip>("Show", 1);
    clip->SetCurve("", "opacity", AnimationCurve::Linear(0, 0, 1, 1));
    clip->SetCurve("", "offset.y", AnimationCurve::Linear(0, 10, 1, 0));
    AnimatorOn(root, ControllerOf({clip}));
    rt.advance(0.5, 0.05);
    EXPECT_NEAR(dimmer.alpha, 0.5f, 1e-4);
    EXPECT_NEAR(dimmer.offset.y, 5, 1e-4);
}

TEST_F(AnimationBindingsTest, TracksThatNameNothingAreLoggedOnceAndTheRestAnimates) {
    GameObject& root = rt.Create("Menu");
    auto clip = std::make_shared<AnimationClip>("Show", 1);
    // Three tracks fail for different reasons: no such object, no such property, and no such axis
    // on a real property. The fourth is valid and must still run.
    clip->SetCurve("Missing/Child", "localPosition.x", AnimationCurve::Constant(1));
    clip->SetCurve("", "glow", AnimationCurve::Constant(1));
    clip->SetCurve("", "localPosition.w", AnimationCurve::Constant(1));
    clip->SetCurve("", "localPosition.y", AnimationCurve::Constant(4));
    // Opened before the animator exists, so that lines logged while tracks are bound are counted
    // too. Ten frames follow, yet each bad track may log only once.
    LogCapture log;
    AnimatorOn(root, ControllerOf({clip}));
    rt.advance(0.5, 0.05);
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains("Missing/Child"));
    EXPECT_TRUE(log.Contains("glow"));
    EXPECT_FLOAT_EQ(root.transform().localPosition().y, 4);
}

}  // namespace
