#include "content/scenes/SceneSprites.h"

#include <string>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/ImageTexture.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "liquid/ParticleTemplate.h"

namespace content {

void RegisterSizedParticle(const char* name, float pictureWorldSize) {
    if (engine::Assets::HasTemplate(name)) return;
    liquid::RegisterParticleTemplate();
    engine::Assets::RegisterTemplate(name, [pictureWorldSize](engine::GameObject& root) {
        engine::Assets::FindBuilder(liquid::kParticleTemplateName)(root);
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->width = 64;
        sprite->height = 64;
        sprite->pixelsPerUnit = 64 / pictureWorldSize;
        if (auto* renderer = root.GetComponent<engine::SpriteRenderer>()) {
            renderer->sprite = sprite;
        }
    });
}

std::shared_ptr<const engine::Sprite> UnitWideSprite(engine::PixelBuffer picture) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->width = static_cast<float>(picture.width);
    sprite->height = static_cast<float>(picture.height);
    sprite->pixelsPerUnit = static_cast<float>(picture.width);
    sprite->texture = engine::ImageTexture::Make(std::move(picture));
    return sprite;
}

}  // namespace content
