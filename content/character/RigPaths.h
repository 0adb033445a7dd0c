/*
 * Spells out the slash-separated paths that clips use to reach the figure's parts. Each name
 * before a slash is a parent, so turning kTorso also carries the arms, neck and head, while the
 * legs hang straight from kRig and do not follow it. A path has to match the names of the built
 * objects letter for letter.
 */
#pragma once

/// Where the figure's parts hang below the model, as the clips name them.
namespace content::character::rig {

inline constexpr const char* kRig = "Rig";
inline constexpr const char* kLegL = "Rig/LegL";
inline constexpr const char* kLegR = "Rig/LegR";
inline constexpr const char* kTorso = "Rig/Torso";
inline constexpr const char* kArmL = "Rig/Torso/ArmL";
inline constexpr const char* kArmR = "Rig/Torso/ArmR";
// Hangs from the right arm, so any turn of kArmR carries the glass along.
inline constexpr const char* kGlass = "Rig/Torso/ArmR/Glass";
// Both bills are called "Bill"; only the arm in the path tells them apart.
inline constexpr const char* kBillL = "Rig/Torso/ArmL/Bill";
inline constexpr const char* kBillR = "Rig/Torso/ArmR/Bill";
inline constexpr const char* kNeck = "Rig/Torso/Neck";
inline constexpr const char* kHead = "Rig/Torso/Neck/Head";

// Alternative eyes and mouths share the Face parent, and a clip swaps them by visibility: Flexing
// hides kSmile and shows kGrin.
inline constexpr const char* kEyesOpen = "Rig/Torso/Neck/Head/Face/EyesOpen";
inline constexpr const char* kEyesHappy = "Rig/Torso/Neck/Head/Face/EyesHappy";
inline constexpr const char* kEyesCross = "Rig/Torso/Neck/Head/Face/EyesCross";
inline constexpr const char* kBrows = "Rig/Torso/Neck/Head/Face/Brows";
inline constexpr const char* kShades = "Rig/Torso/Neck/Head/Face/Shades";
inline constexpr const char* kTearL = "Rig/Torso/Neck/Head/Face/TearL";
inline constexpr const char* kTearR = "Rig/Torso/Neck/Head/Face/TearR";
inline constexpr const char* kSmile = "Rig/Torso/Neck/Head/Face/Smile";
inline constexpr const char* kGrin = "Rig/Torso/Neck/Head/Face/Grin";
inline constexpr const char* kFrown = "Rig/Torso/Neck/Head/Face/Frown";
inline constexpr const char* kOpen = "Rig/Torso/Neck/Head/Face/Open";
inline constexpr const char* kKiss = "Rig/Torso/Neck/Head/Face/Kiss";
inline constexpr const char* kWavy = "Rig/Torso/Neck/Head/Face/Wavy";

// Their parent has no constant here: OnFire scales it through the literal "Rig/Flames", so a
// rename must reach both places.
inline constexpr const char* kFlameA = "Rig/Flames/A";
inline constexpr const char* kFlameB = "Rig/Flames/B";
inline constexpr const char* kHeart1 = "Rig/Hearts/H1";
inline constexpr const char* kHeart2 = "Rig/Hearts/H2";
inline constexpr const char* kHeart3 = "Rig/Hearts/H3";
inline constexpr const char* kIceBlock = "Rig/IceBlock";
inline constexpr const char* kStreaks = "Rig/Streaks";
/// Stays where the strike lands while the body shakes.
inline constexpr const char* kBolt = "Bolt";

/// Below the face, for the head's own animator and the blink.
inline constexpr const char* kRatEars = "Ears";
inline constexpr const char* kRatNose = "Face/Nose";
// The lids count from Face, one level below the start of "Face/Nose": kEyesOpen ends in
// Face/EyesOpen.
inline constexpr const char* kLidL = "EyesOpen/LidL";
inline constexpr const char* kLidR = "EyesOpen/LidR";

}  // namespace content::character::rig
