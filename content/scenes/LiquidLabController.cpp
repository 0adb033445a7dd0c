/*
 * Turns input into pouring, looks and gravity for the liquid sandbox. Each frame Update handles
 * the one-shot keys first, then asks Held about each valve and passes the answer to SetPouring,
 * which acts only on changes. Each valve's pouring flag is the state these steps share. The label
 * and gravity are likewise written only when they differ from the last value.
 */
#include "content/scenes/LiquidLabController.h"

#include <cmath>

#include "content/scenes/LiquidLabLook.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/SpawnersManager.h"

namespace content {

using namespace engine;

namespace {

// Moves each channel the given share of the way to white: 0.2 with 0.35 becomes 0.48. Alpha is
// always 1.
Color Brighter(Color c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, 1};
}

}  // namespace

bool LiquidLabController::Held(const Valve& valve) const {
    // The opening pour layers the liquids one after the other, like a cocktail.
    float since = Time::timeSinceLevelLoad();
    if (since < introPourSeconds && !valves.empty()) {
        float share = introPourSeconds / static_cast<float>(valves.size());
        // The index comes from the valve's address, so the argument must be an element of valves,
        // never a copy. With 4.5 s and three valves each gets 1.5 s, the second from 1.5 up to but
        // not including 3. Keys and pointer are ignored until the opening pour ends.
        auto index = static_cast<size_t>(&valve - valves.data());
        return since >= share * static_cast<float>(index) &&
               since < share * static_cast<float>(index + 1);
    }
    if (Input::GetKey(valve.key)) return true;
    if (!Input::GetMouseButton(0) || !valve.spawner || UiSystem::IsPointerConsumed()) return false;
    Vector3 pointer = Input::mouseWorldPosition();
    Vector3 at = valve.spawner->transform().position();
    // The grip is a half size, measured from the spawner's position and not from the valve's
    // picture.
    return std::fabs(pointer.x - at.x) <= valve.grip.x &&
           std::fabs(pointer.y - at.y) <= valve.grip.y;
}

void LiquidLabController::SetPouring(Valve& valve, bool pour) {
    liquid::Hydrell_Spawner* spawner = valve.spawner.Get();
    // Called every frame, so an unchanged state must return here or a held valve would start
    // spawning anew each time.
    if (spawner == nullptr || pour == valve.pouring) return;
    valve.pouring = pour;
    if (pour) {
        spawner->Spawn();
    } else {
        spawner->StopSpawning();
    }
    if (SpriteRenderer* cap = valve.cap.Get()) {
        Color fill = spawner->FillColor;
        cap->color = pour ? Brighter(fill, 0.35f) : Color{fill.r, fill.g, fill.b, 1};
    }
}

void LiquidLabController::CycleLooks() {
    const liquid::Hydrell_Spawner* first = valves.empty() ? nullptr : valves[0].spawner.Get();
    if (first == nullptr) return;
    const auto names = LiquidLookNames();
    // All valves take the look after the first one's, wrapping at the end, so mixed looks become
    // one. The names must be in the order of the enum's values.
    const int next = (static_cast<int>(first->HydrellType) + 1) % static_cast<int>(names.size());
    for (Valve& valve : valves) {
        liquid::Hydrell_Spawner* spawner = valve.spawner.Get();
        if (spawner == nullptr) continue;
        spawner->HydrellType = static_cast<liquid::EnumTypes>(next);
        liquid::SpawnersManager::ChangeSpawnerValues(*spawner);
    }
}

// Gives a single name when the valves agree, otherwise one per valve, joined by slashes.
std::string LiquidLabController::LookName() const {
    const auto names = LiquidLookNames();
    auto nameOf = [&names](liquid::EnumTypes look) {
        auto i = static_cast<size_t>(look);
        return i < names.size() ? names[i] : std::string("?");
    };
    std::string joined;
    bool same = true;
    for (const Valve& valve : valves) {
        const liquid::Hydrell_Spawner* spawner = valve.spawner.Get();
        if (spawner == nullptr) continue;
        if (!joined.empty()) {
            same = same && spawner->HydrellType == valves[0].spawner->HydrellType;
            joined += " / ";
        }
        joined += nameOf(spawner->HydrellType);
    }
    if (same && !valves.empty() && valves[0].spawner) return nameOf(valves[0].spawner->HydrellType);
    return joined;
}

void LiquidLabController::Drain() {
    for (Valve& valve : valves) {
        if (liquid::Hydrell_Spawner* spawner = valve.spawner.Get()) {
            // With the flag cleared, a valve that is still held counts as newly opened, and Update
            // starts it again in the same frame.
            valve.pouring = false;
            spawner->Restore();
        }
    }
}

void LiquidLabController::Update() {
    if (Input::GetKeyDown(KeyCode::Escape)) Application::Quit();
    if (Input::GetKeyDown(KeyCode::L)) CycleLooks();
    if (Input::GetKeyDown(KeyCode::D)) Drain();
    for (Valve& valve : valves) SetPouring(valve, Held(valve));
    if (Text* label = lookLabel.Get()) {
        std::string text = "Look: " + LookName();
        if (label->text != text) label->text = text;
    }

    Vector3 tilt = Input::acceleration();
    Vector2 g{tilt.x * gravity, tilt.y * gravity};
    // Setting gravity wakes every body, so only when it really changed.
    if ((g - lastGravity_).SqrMagnitude() > 1e-6f) {
        Physics2D::SetGravity(g);
        // Remembers the gravity last applied, not last read, so a slow tilt adds up until it
        // passes the threshold, a change of about 0.001 in length.
        lastGravity_ = g;
    }
}

}  // namespace content
