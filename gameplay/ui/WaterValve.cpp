/*
 * Plays the valve's on and off animations from the touch button's start and end callbacks, and
 * tints the valve image and its particles from one colour.
 */
#include "gameplay/ui/WaterValve.h"

#include "engine/animation/Animator.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "gameplay/ui/TouchButton.h"

namespace gameplay {

namespace {

/// The particles glow a little more saturated than the valve's tint.
constexpr float kVfxExtraSaturation = 0.4f;

}  // namespace

void WaterValve::Start() {
    if (!TouchButton) return;
    engine::Ref<WaterValve> self(this);
    TouchButton->OnStart += [self] {
        if (self && self->ValveAnim) self->ValveAnim->Play("WaterValveOn");
    };
    TouchButton->OnEnd += [self] {
        if (self && self->ValveAnim) self->ValveAnim->Play("WaterValveOff");
    };
}

void WaterValve::Init(engine::Color colour) {
    if (Color) Color->color = {colour.r, colour.g, colour.b, 1};
    float h = 0, s = 0, v = 0;
    engine::Color::RGBToHSV(colour, h, s, v);
    // The sum is passed on without a clamp and can exceed 1: a saturation of 0.7 becomes 1.1.
    engine::Color vfx = engine::Color::HSVToRGB(h, s + kVfxExtraSaturation, v, true);
    vfx.a = 1;
    for (const auto& system : Watervfx) {
        if (system) system->startColor = vfx;
    }
}

// Calls the same OnEnd action as a real release, so the "WaterValveOff" handler added in Start
// runs too.
void WaterValve::StopTouchingValveButton() {
    if (TouchButton && TouchButton->OnEnd) TouchButton->OnEnd();
}

}  // namespace gameplay
