#pragma once

#include "content/templates/GlassProfile.h"

namespace engine {
class GameObject;
}

namespace content::templates {

/// Makes `root` a glass of `profile`: static colliders on "Walls", the pictures on "Back" (under
/// the liquid) and "Front" (over it), and a GlassShape.
void BuildGlass(engine::GameObject& root, const GlassProfile& profile);

/// How many particles of the default size fill `profile` to about four fifths of its height.
int GlassCapacity(const GlassProfile& profile);

}  // namespace content::templates
