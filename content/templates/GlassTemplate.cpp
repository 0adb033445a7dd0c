#include "content/templates/GlassTemplate.h"

#include <memory>
#include <optional>

#include "content/templates/GlassColliders.h"
#include "content/templates/GlassPicture.h"
#include "content/templates/GlassShape.h"
#include "content/templates/ItemLayers.h"
#include "content/templates/ItemPicture.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"

namespace content::templates {

namespace {

// Sharp at a phone's resolution with a view about 22 m tall.
constexpr float kPixelsPerMetre = 48;
// A settled pool of the default particles (radius 0.43) takes this much room per particle.
constexpr float kAreaPerParticle = 0.78f;

void RegisterPictures(const GlassProfile& profile, const std::string& back,
                      const std::string& front) {
    if (engine::AssetRegistry::Has<engine::Sprite>(front)) return;
    // Both layers come from one drawing, made when the first of them is asked for.
    auto drawn = std::make_shared<std::optional<GlassPictures>>();
    auto draw = [profile, drawn]() -> GlassPictures& {
        if (!*drawn) *drawn = DrawGlass(profile, kPixelsPerMetre);
        return **drawn;
    };
    engine::AssetRegistry::RegisterMaker<engine::Sprite>(back, [draw]() {
        GlassPictures& p = draw();
        return MakeSprite(std::move(p.back), p.pixelsPerMetre, p.pivot);
    });
    engine::AssetRegistry::RegisterMaker<engine::Sprite>(front, [draw]() {
        GlassPictures& p = draw();
        return MakeSprite(std::move(p.front), p.pixelsPerMetre, p.pivot);
    });
}

}  // namespace

int GlassCapacity(const GlassProfile& profile) {
    GlassProfile lower = profile;
    const float top = profile.FloorY() + 0.8f * (profile.RimY() - profile.FloorY());
    while (lower.inner.size() > 1 && lower.inner[lower.inner.size() - 2].y >= top) {
        lower.inner.pop_back();
    }
    lower.inner.back() = {profile.HalfWidthAt(top), top};
    return static_cast<int>(lower.InnerArea() / kAreaPerParticle);
}

void BuildGlass(engine::GameObject& root, const GlassProfile& profile) {
    root.layer = engine::LayerMask::NameToLayer(kItemLayer);
    AddGlassColliders(root, profile);
    const std::string back = "glass/" + profile.name + "/back";
    const std::string front = "glass/" + profile.name + "/front";
    RegisterPictures(profile, back, front);
    AddPicture(root, "Back", back, kGlassBackOrder);
    AddPicture(root, "Front", front, kGlassFrontOrder);
    auto shape = root.AddComponent<GlassShape>();
    shape->FloorY = profile.FloorY();
    shape->RimY = profile.RimY();
    shape->RimHalfWidth = profile.RimHalfWidth();
    shape->Inside = LiquidSpace(profile).inner;
    // Left of the middle, so a straw leaning right stays inside at the rim of every glass.
    shape->StrawPoint = {-0.25f * profile.inner.front().x, profile.FloorY() + kLiquidInset};
    shape->ToppingDrop = {0, profile.RimY() + 1.5f};
    shape->Capacity = GlassCapacity(LiquidSpace(profile));
}

}  // namespace content::templates
