#pragma once

#include "content/character/Picture.h"

namespace content::character {

/// Features drawn around their centre, on top of the head.
Picture EyePicture();
/// Closed in delight: "^".
Picture HappyEyePicture();
/// Dazed or dead: "x".
Picture CrossEyePicture();
/// Worried brows, slanting down at the outside; the left one, mirrored by scale.
Picture BrowPicture();
Picture SmilePicture();
Picture GrinPicture();
Picture FrownPicture();
/// A round open mouth: drinking, shouting, shivering.
Picture OpenMouthPicture();
/// Puckered red lips.
Picture KissPicture();
/// A queasy zigzag.
Picture WavyMouthPicture();
Picture TearPicture();
Picture ShadesPicture();

}  // namespace content::character
