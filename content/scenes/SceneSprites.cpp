/*
 * Makes particle templates and pictures for the scenes. A sized particle reuses the liquid's
 * default template and swaps its sprite, the wallpaper is computed column by column, and a
 * finished picture can be wrapped as a sprite one world unit wide.
 */
#include "content/scenes/SceneSprites.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/ImageTexture.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteRenderer.h"
#include "liquid/ParticleTemplate.h"

namespace content {

void RegisterSizedParticle(const char* name, float pictureWorldSize) {
    // The first registration of a name wins; a later call with another size changes nothing.
    if (engine::Assets::HasTemplate(name)) return;
    liquid::RegisterParticleTemplate();
    engine::Assets::RegisterTemplate(name, [pictureWorldSize](engine::GameObject& root) {
        // The default builder has to run first, since the sprite is set on the renderer it leaves
        // on the object.
        engine::Assets::FindBuilder(liquid::kParticleTemplateName)(root);
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->width = 64;
        sprite->height = 64;
        // Sets the world width: for 0.5 units, 64 / 0.5 = 128 pixels per unit, and 64 pixels then
        // span 0.5. The size must not be zero.
        sprite->pixelsPerUnit = 64 / pictureWorldSize;
        if (auto* renderer = root.GetComponent<engine::SpriteRenderer>()) {
            renderer->sprite = sprite;
        }
    });
}

engine::PixelBuffer StripedWallpaper(int period, engine::Color light, engine::Color dark) {
    constexpr int kWallWidth = 512;
    engine::PixelBuffer picture(kWallWidth, 4);
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(v * 255)); };
    for (int x = 0; x < kWallWidth; ++x) {
        // One cosine wave per period: with period 64, column 0 gives t = 1 (light) and column 32
        // gives t = 0 (dark). A period of zero would break the remainder.
        float t = 0.5f + 0.5f * std::cos(static_cast<float>(x % period) /
                                         static_cast<float>(period) * 6.2831853f);
        engine::Color c = engine::Color::Lerp(dark, light, t);
        for (int y = 0; y < 4; ++y) picture.SetPixel(x, y, {byte(c.r), byte(c.g), byte(c.b), 255});
    }
    return picture;
}

std::shared_ptr<const engine::Sprite> UnitWideSprite(engine::PixelBuffer picture) {
    auto sprite = std::make_shared<engine::Sprite>();
    // The size is read before the picture is moved into the texture below.
    sprite->width = static_cast<float>(picture.width);
    sprite->height = static_cast<float>(picture.height);
    sprite->pixelsPerUnit = static_cast<float>(picture.width);
    sprite->texture = engine::ImageTexture::Make(std::move(picture));
    return sprite;
}

}  // namespace content
