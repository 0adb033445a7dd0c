#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/PixelBuffer.h"

namespace engine {
class GameObject;
class MeshRenderer;
class SpriteRenderer;
}  // namespace engine

namespace content::character {

/// The layer the character's room and figure draw on; only the view's camera looks at it.
int CharacterLayer();

/// A picture hung on an object: `size` in world units, `pivot` in 0..1 from the bottom-left,
/// the point that sits at `at` of the parent.
struct PartPlace {
    std::string name;
    engine::Vector2 size;
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector3 at;
    int order = 0;
};

/// Draws a body part's picture times its material's "_Color", plus its "_EmissionColor".
inline constexpr const char* kSkinShader = "character_skin";

/// A body part: a quad with a material of its own, so it tints apart from the others. Its
/// renderer joins `skins`.
engine::GameObject& SkinPart(engine::GameObject& parent, const PartPlace& place,
                             engine::PixelBuffer picture,
                             std::vector<engine::Ref<engine::MeshRenderer>>& skins);
/// A backdrop drawn without blending: it covers the view, so nothing behind it needs reading.
engine::GameObject& OpaquePart(engine::GameObject& parent, const PartPlace& place,
                               engine::PixelBuffer picture);
/// A prop or a face feature: a sprite, whose colour and opacity clips animate.
engine::GameObject& SpritePart(engine::GameObject& parent, const PartPlace& place,
                               engine::PixelBuffer picture);
/// An empty joint the parts below turn around.
engine::GameObject& Joint(engine::GameObject& parent, const std::string& name, engine::Vector3 at);

}  // namespace content::character
