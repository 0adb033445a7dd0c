#include "content/pictures/Pictures.h"

#include <functional>

#include "content/pictures/ItemIcons.h"
#include "content/pictures/Logo.h"
#include "content/pictures/UiPictures.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/graphics/ImageTexture.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/PackedSprite.h"

namespace content {

namespace {

using engine::AssetRegistry;
using engine::UiSprite;

void Sliced(const char* name, SlicedPicture (*make)()) {
    AssetRegistry::RegisterMaker<UiSprite>(name, [make] {
        SlicedPicture picture = make();
        return engine::PackedSprite(picture.pixels, picture.border);
    });
}

void Plain(const char* name, engine::PixelBuffer (*make)()) {
    AssetRegistry::RegisterMaker<UiSprite>(name, [make] { return engine::PackedSprite(make()); });
}

/// Too large for an atlas page: a texture of its own.
void Large(const char* name, engine::PixelBuffer (*make)()) {
    AssetRegistry::RegisterMaker<UiSprite>(
        name, [make] { return UiSprite::Make(engine::ImageTexture::Make(make())); });
}

}  // namespace

void RegisterPictures() {
    using namespace pictures;
    // Registering again would drop pictures already made; keep them.
    if (AssetRegistry::Has<UiSprite>(kLogo)) return;
    Sliced(kPanel, MakePanelPicture);
    Sliced(kButton, MakeButtonPicture);
    Sliced(kPill, MakePillPicture);
    Sliced(kBarBack, MakeBarBackPicture);
    Sliced(kBarFill, MakeBarFillPicture);
    Plain(kBadge, MakeBadgePicture);
    // Its own texture: a thin strip in the atlas would blend its neighbours into the edges.
    Large(kBackdrop, MakeBackdropPicture);
    Plain(kGlow, MakeGlowPicture);
    AssetRegistry::RegisterMaker<UiSprite>(
        kCircle, [] { return engine::PackedSprite(engine::MakeSolidCircle(128)); });
    Large(kRays, MakeRaysPicture);
    Large(kLogo, MakeLogoPicture);
    RegisterInterfaceIcons();
}

std::shared_ptr<UiSprite> Picture(const std::string& name) {
    return AssetRegistry::Find<UiSprite>(name);
}

}  // namespace content
