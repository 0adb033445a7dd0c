/*
 * Connects named pictures in the asset registry to sprite renderers on child objects. AddPicture
 * stores only the name, and ItemPicture looks the sprite up when it awakes; MakeSprite wraps
 * finished pixels as such a sprite.
 */
#include "content/templates/ItemPicture.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/ImageTexture.h"
#include "engine/graphics/SpriteRenderer.h"

namespace content::templates {

void ItemPicture::Awake() {
    auto* renderer = gameObject().GetComponent<engine::SpriteRenderer>();
    // A sprite that is already set is kept, so the lookup never replaces it.
    if (renderer == nullptr || renderer->sprite != nullptr) return;
    renderer->sprite = engine::AssetRegistry::Find<engine::Sprite>(Picture);
}

std::shared_ptr<engine::Sprite> MakeSprite(engine::PixelBuffer pixels, float pixelsPerMetre,
                                           engine::Vector2 pivot) {
    auto sprite = std::make_shared<engine::Sprite>();
    // The size must be read before the pixels are moved into the texture below. At 48 pixels per
    // metre, 96 pixels make 2 m.
    sprite->width = static_cast<float>(pixels.width);
    sprite->height = static_cast<float>(pixels.height);
    sprite->pixelsPerUnit = pixelsPerMetre;
    sprite->pivot = pivot;
    sprite->texture = engine::ImageTexture::Make(std::move(pixels));
    return sprite;
}

engine::GameObject& AddPicture(engine::GameObject& parent, const std::string& name,
                               const std::string& picture, int order) {
    engine::GameObject& o = engine::GameObject::Create(name, parent);
    auto renderer = o.AddComponent<engine::SpriteRenderer>();
    renderer->sortingOrder = order;
    o.AddComponent<ItemPicture>()->Picture = picture;
    return o;
}

}  // namespace content::templates
