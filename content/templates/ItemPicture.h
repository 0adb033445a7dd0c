#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/graphics/Sprite.h"
#include "engine/math/Vector2.h"
#include "engine/render/PixelBuffer.h"

namespace content::templates {

/// Gives its object's SpriteRenderer the named picture of the asset registry when a copy of the
/// template is made: pictures are drawn only for items that appear, never for the catalogue alone.
class ItemPicture : public engine::Component {
public:
    ItemPicture() { SkipFrameCallbacks(); }

    /// Name of an engine::Sprite in the asset registry.
    std::string Picture;

protected:
    void Awake() override;
};

/// A sprite of `pixels` at `pixelsPerMetre`, with its pivot at `pivot` (0..1 from lower-left).
std::shared_ptr<engine::Sprite> MakeSprite(engine::PixelBuffer pixels, float pixelsPerMetre,
                                           engine::Vector2 pivot = {0.5f, 0.5f});

/// Adds a child `name` that shows the registered picture `picture` at `order`.
engine::GameObject& AddPicture(engine::GameObject& parent, const std::string& name,
                               const std::string& picture, int order);

}  // namespace content::templates
