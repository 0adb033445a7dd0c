#pragma once

#include "engine/animation/AnimatorController.h"

/// The body's states by family. Clip events (operations of `CharacterAnimationEvents`):
/// "Drinking" starts and stops the drink sound; "Vomit" and "FemaleStanding01" call
/// PlayLavaExplosionSound as the gush comes; "HitByLightning" calls Electric at each strike;
/// "TheFlash" calls FlashSpeed at each dash; "RunFailToilet" starts the fart loop.
namespace content::character {

/// "DrinkHoldGlass" (the default), "Drinking", "Happy01".."Happy03", "Sad01".."Sad03".
void AddDanceStates(engine::AnimatorController& body);
/// "ZombieAgonizing", "OnFire", "Frozen", "RatSneaking", "Flexing".
void AddTransformStates(engine::AnimatorController& body);
/// "Kiss", "RichDance", "Vomit", "RunFailToilet", "HoldHead", "FemaleStanding01",
/// "HitByLightning", "TheFlash".
void AddMishapStates(engine::AnimatorController& body);

}  // namespace content::character
