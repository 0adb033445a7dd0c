/*
 * Turns a timed opening pour and a held key into Spawn and StopSpawning calls, made only when the
 * wanted state changes.
 */
#include "content/props/PourControl.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "liquid/Hydrell_Spawner.h"

namespace content::props {

void PourControl::Update() {
    age_ += engine::Time::deltaTime();
    liquid::Hydrell_Spawner* supply = spawner.Get();
    if (supply == nullptr) return;
    // With the defaults this holds from 0.3 s up to 2.3 s.
    const bool intro = age_ >= introDelay && age_ < introDelay + introSeconds;
    const bool pour = intro || engine::Input::GetKey(key);
    if (pour == pouring_) return;
    pouring_ = pour;
    if (pour)
        supply->Spawn();
    else
        supply->StopSpawning();
}

}  // namespace content::props
