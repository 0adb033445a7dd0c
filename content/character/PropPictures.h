#pragma once

#include "content/character/Picture.h"

namespace content::character {

/// A tumbler of orange juice with a striped straw, hung from its base.
Picture HandGlassPicture();
/// Two tongues of flame; `phase` 0 or 1 draws the two frames of the flicker.
Picture FlamePicture(int phase);
Picture HeartPicture();
Picture BanknotePicture();
Picture IceBlockPicture();
/// Blue water with a wavy top, hung from the middle of its top edge.
Picture WaterPicture();
/// Climbs from its bottom: a stem winding up the body with leaves.
Picture VinePicture();
Picture RatEarsPicture();
Picture RatNosePicture();
/// Whiskers, buck teeth and a grey muzzle tuft.
Picture RatBeardPicture();
Picture BoltPicture();
/// Speed lines, fading to the left.
Picture StreakPicture();
Picture ToiletDoorPicture();

}  // namespace content::character
