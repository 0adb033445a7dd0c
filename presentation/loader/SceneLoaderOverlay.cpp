/*
 * Assembles the loader's object tree in code and wires the parts into the public references
 * through which SceneLoader drives them. The root stays inactive until the wiring is finished. The
 * backdrop comes first, then the title, the decoration and the progress parts.
 */
#include "presentation/loader/SceneLoaderOverlay.h"

#include "core/SlicedFilledImage.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Emoji.h"
#include "engine/ui/PackedSprite.h"
#include "presentation/menus/MenuLook.h"

namespace presentation::loader {

namespace {

using engine::Color;
using engine::RectTransform;
using menus::MenuLook;

// Turns 0 to 255 channels into the 0 to 1 range, fully opaque: 255 becomes 1 and 102 becomes 0.4.
Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255,
            1};
}

void AddDrinks(engine::GameObject& parent) {
    const char* drinks[] = {"\xF0\x9F\x8D\xB9", "\xF0\x9F\xA5\xA4", "\xF0\x9F\xA7\x8B",
                            "\xF0\x9F\x8D\xB8", "\xF0\x9F\xA5\x9B"};
    for (int i = 0; i < 5; ++i) {
        RectTransform& r = RectTransform::Create(drinks[i], parent);
        // Subtracting 2 centres the five icons: x runs -360, -180, 0, 180, 360. At 150 wide they
        // leave gaps of 30 and reach 435 to each side, inside the 1000 wide decoration.
        r.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {static_cast<float>(i - 2) * 180, 0}, {150, 150});
        auto& icon = *r.gameObject().AddComponent<engine::Image>();
        icon.sprite = engine::EmojiSprite(drinks[i], 128);
        icon.preserveAspect = true;
        icon.raycastTarget = false;
    }
}

}  // namespace

SceneLoader& CreateSceneLoader(const std::string& title) {
    // An existing loader is returned as it stands, and the title passed in is then ignored.
    if (SceneLoader* existing = SceneLoader::Instance()) return *existing;
    engine::GameObject& root = engine::GameObject::Create("SceneLoader");
    // The loader's creation step runs once its displays are wired.
    root.SetActive(false);
    SceneLoader& loader = *root.AddComponent<SceneLoader>();

    engine::GameObject& overlay = engine::GameObject::Create("Overlay", root);
    engine::CanvasGroup& group = MenuLook::MakeScreen(overlay);
    // Has to follow MakeScreen: the Canvas is used here without a check, and nothing else in this
    // function adds one.
    overlay.GetComponent<engine::Canvas>()->sortingOrder = kSceneLoaderOverlayOrder;
    loader._canvasGroup = &group;

    // The cover takes every press, so nothing beneath reacts while a scene loads.
    RectTransform& cover = RectTransform::Create("Cover", overlay);
    // Negative margins carry the cover well past the edges of the overlay, so no border is left
    // open.
    cover.Stretch({-2000, -2000, -2000, -2000});
    cover.gameObject().AddComponent<engine::Image>()->color = Rgb(255, 176, 102);
    RectTransform& glow = RectTransform::Create("Glow", overlay);
    glow.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {1500, 1500});
    auto& disc = *glow.gameObject().AddComponent<engine::Image>();
    disc.sprite = engine::PackedSprite(engine::MakeSoftCircle(256, 0.25f));
    disc.color = Color{1, 0.95f, 0.8f, 0.6f};
    disc.raycastTarget = false;

    // A deeper copy under the title keeps it readable on the light glow.
    engine::Text& shade = MenuLook::Label(overlay, title, 150, {0.5f, 0.5f}, {0, 410}, {1000, 220});
    shade.color = Rgb(214, 106, 40);
    shade.fontStyle = engine::FontStyle::Bold;
    engine::Text& name = MenuLook::Label(overlay, title, 150, {0.5f, 0.5f}, {0, 420}, {1000, 220});
    name.color = Color::white();
    name.fontStyle = engine::FontStyle::Bold;

    RectTransform& decoration = RectTransform::Create("Decoration", overlay);
    decoration.Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {1000, 200});
    AddDrinks(decoration.gameObject());
    // The icons share this one parent, so the loader hides them all with a single SetActive.
    loader.decorateObject = &decoration.gameObject();

    RectTransform& track = RectTransform::Create("Progress", overlay);
    track.Place({0.5f, 0}, {0.5f, 0}, {0, 420}, {820, 72});
    auto& back = *track.gameObject().AddComponent<engine::Image>();
    back.sprite = MenuLook::ButtonSprite();
    back.type = engine::ImageType::Sliced;
    back.color = Color{0.45f, 0.2f, 0.08f, 0.35f};
    RectTransform& bar = RectTransform::Create("Bar", track);
    // A margin of 10 inside the 820 by 72 track leaves a bar of 800 by 52.
    bar.Stretch({10, 10, 10, 10});
    auto& fill = *bar.gameObject().AddComponent<core::SlicedFilledImage>();
    fill.SetSprite(MenuLook::ButtonSprite());
    fill.SetFillDirection(core::SlicedFilledImage::FillDirection::Right);
    fill.color = Rgb(255, 255, 255);
    fill.SetFillAmount(0);
    // The only bar wired here; progressImage and slider stay empty, and SetProgressBar skips them.
    loader.progress = &fill;

    engine::Text& label =
        MenuLook::Label(overlay, "Loading...0%", 52, {0.5f, 0}, {0, 300}, {820, 90});
    label.color = Color::white();
    label.fontStyle = engine::FontStyle::Bold;
    loader.labelLoading = &label;

    // Switched off before the root comes on, so the cover does not appear until LoadScene or
    // FastLoadScene activates it.
    overlay.SetActive(false);
    root.SetActive(true);
    return loader;
}

}  // namespace presentation::loader
