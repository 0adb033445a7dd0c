#pragma once

#include "content/character/ClipKit.h"

/// Faces a clip wears for its whole length; the resting face is open eyes and a smile.
namespace content::character::face {

/// Eyes closed in delight, a wide open grin.
void Delighted(ClipKit& clip);
/// Worried brows and a frown.
void Sad(ClipKit& clip);
/// Crossed-out eyes and a queasy mouth.
void Dazed(ClipKit& clip);
/// Open eyes, the mouth an "O".
void Shocked(ClipKit& clip);

}  // namespace content::character::face
