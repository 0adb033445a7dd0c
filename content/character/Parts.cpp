/*
 * Makes the objects a character is assembled from: tinted skin quads, an opaque backdrop, sprites
 * and empty joints. Each function creates a child at a local position on the character layer, then
 * attaches what draws it, if anything. The picture is moved into a texture, so its size has to be
 * read before that. Nothing is cached apart from the layer's name, so two calls give two separate
 * meshes and materials.
 */
#include "content/character/Parts.h"

#include <memory>

#include "content/character/Pen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/graphics/ImageTexture.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/render/Material.h"

namespace content::character {

using namespace engine;

namespace {

// Past the layers other content may name; defined once per process, like every layer name.
constexpr int kPreferredLayer = 12;

// Offsets the corners so that the pivot lands on the object's origin, which is the point it turns
// around. Size 2 by 4 with pivot (0.5, 0) spans x from -1 to 1 and y from 0 to 4.
std::shared_ptr<Mesh> Quad(Vector2 size, Vector2 pivot) {
    auto mesh = std::make_shared<Mesh>();
    const float x0 = -pivot.x * size.x;
    const float y0 = -pivot.y * size.y;
    mesh->vertices = {
        {x0, y0, 0}, {x0 + size.x, y0, 0}, {x0 + size.x, y0 + size.y, 0}, {x0, y0 + size.y, 0}};
    // Pictures are stored top row first.
    mesh->uv = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    return mesh;
}

GameObject& Placed(GameObject& parent, const PartPlace& place) {
    GameObject& o = GameObject::Create(place.name, parent);
    o.layer = CharacterLayer();
    o.transform().SetLocalPosition(place.at);
    return o;
}

}  // namespace

int CharacterLayer() {
    // After the first successful call the name is found here, so later calls return the same
    // layer.
    int layer = LayerMask::NameToLayer("Character");
    if (layer >= 0) return layer;
    // Takes the first unnamed layer from 12 to 31, moving on if defining it fails. With none left
    // it falls back to layer 0, and the parts share that layer with whatever else uses it.
    for (int i = kPreferredLayer; i < 32; ++i) {
        if (LayerMask::LayerToName(i).empty() && LayerMask::DefineLayer(i, "Character")) return i;
    }
    return 0;
}

GameObject& SkinPart(GameObject& parent, const PartPlace& place, PixelBuffer picture,
                     std::vector<Ref<MeshRenderer>>& skins) {
    GameObject& o = Placed(parent, place);
    o.AddComponent<MeshFilter>()->mesh = Quad(place.size, place.pivot);
    auto renderer = o.AddComponent<MeshRenderer>();
    // A material per part, not a shared one: changing "_Color" on one must leave the others alone.
    auto material = std::make_shared<Material>(kSkinShader);
    material->SetTexture("u_Texture", ImageTexture::Make(std::move(picture)));
    material->SetColor("_Color", Color::white());
    // Black adds no glow; its alpha is not read.
    material->SetColor("_EmissionColor", {0, 0, 0, 1});
    renderer->material = material;
    renderer->sortingOrder = place.order;
    // Appended, never cleared, so one list can gather the renderers of many parts.
    skins.push_back(renderer);
    return o;
}

GameObject& OpaquePart(GameObject& parent, const PartPlace& place, PixelBuffer picture) {
    GameObject& o = Placed(parent, place);
    o.AddComponent<MeshFilter>()->mesh = Quad(place.size, place.pivot);
    auto renderer = o.AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>("unlit_texture");
    material->SetTexture("u_Texture", ImageTexture::Make(std::move(picture)));
    renderer->material = material;
    renderer->sortingOrder = place.order;
    renderer->blendMode = BlendMode::None;
    return o;
}

GameObject& SpritePart(GameObject& parent, const PartPlace& place, PixelBuffer picture) {
    GameObject& o = Placed(parent, place);
    auto sprite = std::make_shared<Sprite>();
    // Read before the move below, which gives the pixels away.
    sprite->width = static_cast<float>(picture.width);
    sprite->height = static_cast<float>(picture.height);
    sprite->texture = ImageTexture::Make(std::move(picture));
    sprite->pivot = place.pivot;
    // Scales the sprite by its width alone: 77 pixels across 0.7 units gives 110 per unit. The
    // height follows from the pixels, so size.y is not used here, and size.x must not be 0.
    sprite->pixelsPerUnit = sprite->width / place.size.x;
    auto renderer = o.AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sortingOrder = place.order;
    return o;
}

GameObject& Joint(GameObject& parent, const std::string& name, Vector3 at) {
    GameObject& o = GameObject::Create(name, parent);
    o.layer = CharacterLayer();
    o.transform().SetLocalPosition(at);
    return o;
}

}  // namespace content::character
