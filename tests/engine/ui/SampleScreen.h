/*
 * Builds a complete menu in code, for tests that need a realistic mix of sprites, text, emoji and
 * clipping. A few local helpers create rectangles, images and labels. The sections then use them
 * from back to front, since later siblings lie over earlier ones. Parts that take a value are
 * wired to their graphics before the value is set. The caller gets plain pointers to the pieces
 * worth steering or inspecting.
 */
#pragma once

#include <string>

#include "engine/graphics/ImageTexture.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Emoji.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/PackedSprite.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::uitest {

/// What a test wants to reach on the sample screen.
struct SampleScreen {
    // These pointers do not own anything; they stay usable only while the menu's objects exist.
    Canvas* canvas = nullptr;
    Button* play = nullptr;
    ScrollRect* list = nullptr;
    RectTransform* content = nullptr;
    Image* progress = nullptr;
};

// Turns an HTML colour literal into a value that can be written straight into a call, hiding the
// output parameter of the parser.
inline Color Hex(const char* html) {
    Color c;
    Color::TryParseHtml(html, c);
    return c;
}

/// A menu panel as the game's screens will build them: a title, two buttons, a toggle, a
/// slider, a progress bar and a scrolling list of `rows` recipes with emoji icons, on a
/// 1080 x 1920 reference canvas.
inline SampleScreen BuildSampleScreen(int rows) {
    SampleScreen s;
    // Makes the smallest useful sliced sprite for a corner radius. A radius of 48 gives a 100
    // pixel square with borders of 49, so the curve lies within the border and 2 pixels remain in
    // the middle to stretch.
    auto rounded = [](int radius) {
        int size = radius * 2 + 4;
        auto b = static_cast<float>(radius + 1);
        return PackedSprite(MakeRoundedRect(size, size, static_cast<float>(radius)), {b, b, b, b});
    };
    auto panelSprite = rounded(48);
    auto buttonSprite = rounded(36);
    auto pillSprite = rounded(24);
    // Has no borders, unlike the rounded sprites, so it is meant to be drawn whole and not sliced.
    auto circle = PackedSprite(MakeSolidCircle(64));

    GameObject& root = GameObject::Create("Menu");
    s.canvas = &*root.AddComponent<Canvas>();
    // The whole portrait layout stays on screen whatever the window's shape.
    root.AddComponent<CanvasScaler>()->screenMatchMode = ScreenMatchMode::Expand;

    // The anchor also serves as the pivot, so a position is the gap between matching points of
    // parent and child. With {0.5, 1} and y -110 the top edge sits 110 units below the parent's
    // top; with {1, 0.5} and x -36 the right edge ends 36 units inside.
    auto rect = [](const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                   Vector2 size) -> RectTransform& {
        RectTransform& r = RectTransform::Create(name, parent);
        r.Place(anchor, anchor, position, size);
        return r;
    };
    // Sets every image to sliced; a caller that wants another type has to change it afterwards, as
    // the progress bar does. A null sprite gives a plain coloured area.
    auto image = [](RectTransform& r, std::shared_ptr<UiSprite> sprite, Color color) -> Image& {
        Image& i = *r.gameObject().AddComponent<Image>();
        i.sprite = std::move(sprite);
        i.type = ImageType::Sliced;
        i.color = color;
        return i;
    };
    auto label = [](RectTransform& r, const std::string& text, float size, Color color,
                    TextAnchor alignment, FontStyle style = FontStyle::Normal) -> Text& {
        Text& t = *r.gameObject().AddComponent<Text>();
        t.text = text;
        t.fontSize = size;
        t.color = color;
        t.alignment = alignment;
        t.fontStyle = style;
        // Text lies over the button it names, so it must let the pointer through to the graphic
        // below.
        t.raycastTarget = false;
        return t;
    };
    auto fill = [&](const std::string& name, GameObject& parent) -> RectTransform& {
        RectTransform& r = RectTransform::Create(name, parent);
        r.Stretch();
        return r;
    };

    // Backdrop and panel.
    image(fill("Backdrop", root), nullptr, Hex("#FFD9A8"));
    // Centred in the 1080 x 1920 reference, this leaves 60 units at each side and 120 above and
    // below, where the backdrop shows.
    RectTransform& panel = rect("Panel", root, {0.5f, 0.5f}, {0, 0}, {960, 1680});
    image(panel, panelSprite, Hex("#FFFDF8"));
    label(rect("Title", panel.gameObject(), {0.5f, 1}, {0, -110}, {900, 120}), "Mix & Sip", 88,
          Hex("#5A3A2E"), TextAnchor::MiddleCenter, FontStyle::Bold);
    label(rect("Subtitle", panel.gameObject(), {0.5f, 1}, {0, -215}, {900, 60}),
          "Pick a recipe \xF0\x9F\x8D\xB9", 44, Hex("#9A7B6F"), TextAnchor::MiddleCenter);

    // Buttons.
    auto button = [&](const std::string& name, float x, const std::string& text,
                      Color color) -> Button& {
        // Two buttons of 400 centred at -215 and 215 leave a gap of 30 and span 830 together, the
        // width of the rows below.
        RectTransform& r = rect(name, panel.gameObject(), {0.5f, 1}, {x, -320}, {400, 120});
        image(r, buttonSprite, color);
        Button& b = *r.gameObject().AddComponent<Button>();
        label(fill("Label", r.gameObject()), text, 52, Color::white(), TextAnchor::MiddleCenter,
              FontStyle::Bold);
        return b;
    };
    s.play = &button("Play", -215, "Play", Hex("#4CBF6B"));
    button("Shop", 215, "Shop \xF0\x9F\x9B\x92", Hex("#FF8A3D"));

    // Toggle.
    RectTransform& toggleRow = rect("Sound", panel.gameObject(), {0.5f, 1}, {0, -450}, {830, 80});
    Toggle& toggle = *toggleRow.gameObject().AddComponent<Toggle>();
    RectTransform& box = rect("Box", toggleRow.gameObject(), {0, 0.5f}, {20, 0}, {72, 72});
    toggle.targetGraphic = &image(box, pillSprite, Hex("#E9DED6"));
    Image& check = image(rect("Check", box.gameObject(), {0.5f, 0.5f}, {0, 0}, {44, 44}),
                         pillSprite, Hex("#4CBF6B"));
    // The box is the part that reacts to the pointer, while this check mark is what shows the on
    // state. It has to be assigned before SetIsOn so there is a mark to show.
    toggle.graphic = &check;
    toggle.SetIsOn(true);
    label(rect("Label", toggleRow.gameObject(), {0, 0.5f}, {140, 0}, {600, 80}), "Sound effects",
          46, Hex("#5A3A2E"), TextAnchor::MiddleLeft);

    // Slider.
    RectTransform& sliderRow = rect("Volume", panel.gameObject(), {0.5f, 1}, {0, -560}, {830, 60});
    Slider& slider = *sliderRow.gameObject().AddComponent<Slider>();
    RectTransform& track = rect("Track", sliderRow.gameObject(), {0.5f, 0.5f}, {0, 0}, {830, 24});
    image(track, pillSprite, Hex("#E9DED6"));
    // The fill lives inside the track, so it takes the track's height of 24 and not the row's 60.
    RectTransform& fillArea = fill("Fill Area", track.gameObject());
    RectTransform& sliderFill = fill("Fill", fillArea.gameObject());
    image(sliderFill, pillSprite, Hex("#FF8A3D"));
    RectTransform& handleArea = fill("Handle Area", sliderRow.gameObject());
    handleArea.Stretch({30, 30, 0, 0});
    RectTransform& handle = rect("Handle", handleArea.gameObject(), {0, 0.5f}, {0, 0}, {60, 60});
    // Does not go through the image helper, which would slice a sprite that has no borders.
    Image& knob = *handle.gameObject().AddComponent<Image>();
    knob.sprite = circle;
    knob.color = Hex("#E8641B");
    slider.targetGraphic = &knob;
    slider.fillRect = sliderFill;
    slider.handleRect = handle;
    // Comes after both rectangles are assigned, as they are what the slider moves to show 0.65.
    slider.SetValue(0.65f);

    // Progress bar, a sliced fill.
    RectTransform& barBack = rect("Progress", panel.gameObject(), {0.5f, 1}, {0, -650}, {830, 40});
    image(barBack, pillSprite, Hex("#E9DED6"));
    s.progress = &image(fill("Bar", barBack.gameObject()), pillSprite, Hex("#4CBF6B"));
    // Replaces the sliced type given by the helper, because fillAmount has an effect only on a
    // filled image.
    s.progress->type = ImageType::Filled;
    s.progress->fillAmount = 0.6f;

    // The list.
    RectTransform& view = RectTransform::Create("List", panel.gameObject());
    // Stretched along the panel's bottom edge, so sizeDelta is relative across and absolute
    // upwards: 960 - 100 = 860 wide and 900 high. With the bottom 50 units up, the top is at 950,
    // 40 below the progress bar.
    view.SetAnchors({0, 0}, {1, 0});
    view.SetPivot({0.5f, 0});
    view.SetAnchoredPosition({0, 50});
    view.SetSizeDelta({-100, 900});
    image(view, panelSprite, Hex("#F6EEE8"));
    view.gameObject().AddComponent<RectMask2D>();
    s.list = &*view.gameObject().AddComponent<ScrollRect>();
    RectTransform& content = RectTransform::Create("Content", view);
    // Pinned to the viewport's top with the pivot at its own top, so the list grows downwards as
    // rows are added and position zero shows the first row.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& layout = *content.gameObject().AddComponent<VerticalLayoutGroup>();
    layout.padding = {20, 20, 20, 20};
    layout.spacing = 14;
    // Rows keep their preferred height of 130 instead of sharing out spare space.
    layout.childForceExpandHeight = false;
    // Makes the content as tall as its rows, which gives the scroll view its range. Thirty rows
    // need 30 * 130 + 29 * 14 + 40 of padding = 4346 units; with no rows only the padding is left.
    content.gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    s.list->content = content;
    s.content = &content;
    // Runs parallel to the names below: one index picks both, and the loop wraps it at 6, so the
    // two arrays must keep that length together.
    const char* icons[] = {"\xF0\x9F\x8D\x8B", "\xF0\x9F\x8D\x93", "\xF0\x9F\x8D\x89",
                           "\xF0\x9F\x8D\xB9", "\xF0\x9F\xA5\xA5", "\xF0\x9F\x8D\x8A"};
    const char* names[] = {"Lemon fizz",     "Strawberry shake", "Melon cooler",
                           "Tropical punch", "Coconut milk",     "Orange soda"};
    for (int i = 0; i < rows; ++i) {
        RectTransform& row = RectTransform::Create("Row " + std::to_string(i), content);
        row.gameObject().AddComponent<LayoutElement>()->preferredHeight = 130;
        image(row, buttonSprite, Color::white());
        row.gameObject().AddComponent<Button>();
        Image& icon = *rect("Icon", row.gameObject(), {0, 0.5f}, {36, 0}, {96, 96})
                           .gameObject()
                           .AddComponent<Image>();
        // Image takes a pointer to a mutable sprite and EmojiSprite returns a const one. The cast
        // only bridges the types; the sprite should not be changed through it.
        icon.sprite = std::const_pointer_cast<UiSprite>(EmojiSprite(icons[i % 6], 96));
        icon.preserveAspect = true;
        // Keeps presses on the icon going to the row's button, as the labels do.
        icon.raycastTarget = false;
        // Names repeat every 6 rows and prices every 5, while the number keeps counting. Row 7
        // reads "Strawberry shake #8" and costs 50 + 25 * 2 = 100.
        label(rect("Name", row.gameObject(), {0, 0.5f}, {160, 0}, {460, 100}),
              std::string(names[i % 6]) + " #" + std::to_string(i + 1), 46, Hex("#5A3A2E"),
              TextAnchor::MiddleLeft);
        label(rect("Price", row.gameObject(), {1, 0.5f}, {-36, 0}, {200, 100}),
              std::to_string(50 + 25 * (i % 5)) + " \xF0\x9F\xAA\x99", 42, Hex("#FF8A3D"),
              TextAnchor::MiddleRight, FontStyle::Bold);
    }
    return s;
}

}  // namespace engine::uitest
