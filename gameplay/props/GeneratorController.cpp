/*
 * Simulates a charge fed by the wheel's spin and shows it as lamp opacity, glow and averaged
 * readouts. FixedUpdate charges and drains battery, sets the lights, then gathers samples until
 * relaxFrames is reached and writes both texts. Update separately adjusts the spawner's speed from
 * the pointer buttons.
 */
#include "gameplay/props/GeneratorController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/graphics/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Text.h"
#include "gameplay/props/PointGlow.h"
#include "liquid/Hydrell_Spawner.h"

namespace gameplay {

namespace {

/// A readout with at least `integerDigits` digits before the point and exactly `decimals` after
/// it, midpoints away from zero, whatever the player's culture: the panel is a meter, not prose.
std::string MeterDigits(float value, int integerDigits, int decimals) {
    // Works in whole units of the last decimal, so rounding carries into the integer part: 3.456
    // with two decimals becomes 346 units, then "03" and "46".
    const double scale = std::pow(10.0, decimals);
    const auto units =
        static_cast<int64_t>(std::round(std::fabs(static_cast<double>(value)) * scale));
    const auto perWhole = static_cast<int64_t>(scale);
    std::string whole = std::to_string(units / perWhole);
    if (static_cast<int>(whole.size()) < integerDigits)
        whole.insert(0, static_cast<size_t>(integerDigits) - whole.size(), '0');
    // The sign is dropped when the value rounds to zero, so -0.004 shows as "00.00" at two
    // decimals.
    std::string text = (value < 0 && units > 0 ? "-" : "") + whole;
    if (decimals > 0) {
        std::string fraction = std::to_string(units % perWhole);
        // Restores zeros lost in the remainder: 305 units leave 5, which must read "05".
        fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
        text += "." + fraction;
    }
    return text;
}

}  // namespace

std::string GeneratorController::VoltsText(float volts) {
    return "Volts \n" + MeterDigits(volts, 2, 2);
}

std::string GeneratorController::RpmText(float rpm) {
    return "RPM \n " + MeterDigits(rpm, 1, 0);
}

void GeneratorController::Start() {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
}

void GeneratorController::FixedUpdate() {
    const engine::Rigidbody2D* body = rb.Get();
    const float spin = body != nullptr ? body->angularVelocity() : 0;
    // Gain and loss balance at 39 times the gain: a steady spin of 360 adds 2 a step and settles
    // near 78, for an opacity of 0.78.
    battery += spin / 360 * 2;
    battery *= currentLosesCoef;
    // Also catches negative values, so spin in the negative direction cannot store a negative
    // charge.
    if (battery < 0.1f) battery = 0;
    const float opacity = std::clamp(battery * 0.01f, 0.0f, 1.0f);
    if (engine::SpriteRenderer* bulb = lamp.Get()) bulb->color.a = opacity;
    if (PointGlow* light = point.Get())
        light->intensity = std::clamp(battery * 0.003f, 0.0f, 1.0f) * 40;

    // The step that finds the count full only publishes and resets; it adds no sample, which keeps
    // the divisor equal to the samples taken.
    if (_frames < relaxFrames) {
        avgRpm += spin / 6.28f;
        avgVolts += opacity * 300;
        ++_frames;
        return;
    }
    // No samples to average over when relaxFrames is 0 or less: show zeros, not a division by 0.
    const float samples = static_cast<float>(std::max(1, relaxFrames));
    if (engine::Text* volts = _text.Get()) volts->text = VoltsText(avgVolts / samples);
    if (engine::Text* rpm = _text2.Get()) rpm->text = RpmText(avgRpm / samples);
    avgVolts = 0;
    avgRpm = 0;
    _frames = 0;
}

void GeneratorController::Update() {
    liquid::Hydrell_Spawner* spawner = hydrell.Get();
    if (spawner == nullptr) return;
    float speed = spawner->Speed;
    if (engine::Input::GetMouseButton(0)) speed += kSpeedStep;
    if (engine::Input::GetMouseButton(1)) speed -= kSpeedStep;
    spawner->Speed = std::clamp(speed, kMinSpeed, kMaxSpeed);
}

}  // namespace gameplay
