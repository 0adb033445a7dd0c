/*
 * Builds interface objects in code: one group of helpers creates rectangles under a parent,
 * another puts a graphic on a rectangle it is given, and CandyButton combines both. Each returns a
 * reference to what it added, so the caller can adjust it further. Sprites are looked up while
 * building, so RegisterPictures must have run before a picture is asked for.
 */
#include "content/pictures/UiKit.h"

#include "content/pictures/ItemIcons.h"
#include "content/pictures/Pictures.h"
#include "engine/ui/CanvasScaler.h"

namespace content::ui {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

RectTransform& Box(const std::string& name, engine::GameObject& parent, Vector2 anchor,
                   Vector2 position, Vector2 size) {
    RectTransform& r = RectTransform::Create(name, parent);
    r.Place(anchor, anchor, position, size);
    return r;
}

RectTransform& Cover(const std::string& name, engine::GameObject& parent) {
    RectTransform& r = RectTransform::Create(name, parent);
    r.Stretch();
    return r;
}

engine::Image& Picture(RectTransform& rect, const std::string& picture, Color color) {
    engine::Image& image = *rect.gameObject().AddComponent<engine::Image>();
    // Qualified, because the plain name would find this namespace's own Picture first.
    image.sprite = content::Picture(picture);
    // An unknown name leaves the sprite null, so it is tested before its border is read.
    if (image.sprite && image.sprite->border.Any()) image.type = engine::ImageType::Sliced;
    image.color = color;
    return image;
}

engine::Image& Tint(RectTransform& rect, Color color) {
    engine::Image& image = *rect.gameObject().AddComponent<engine::Image>();
    image.color = color;
    return image;
}

engine::Image& IconImage(RectTransform& rect, const std::string& key) {
    engine::Image& image = *rect.gameObject().AddComponent<engine::Image>();
    image.sprite = Icon(key);
    image.preserveAspect = true;
    image.raycastTarget = false;
    // A missing icon draws nothing rather than a white square.
    if (!image.sprite) image.color = Color::clear();
    return image;
}

engine::Text& Label(RectTransform& rect, const std::string& text, float size, Color color,
                    engine::TextAnchor alignment, bool bold, bool shadow) {
    // The shadow is a second label made by calling this function again with shadow off, which ends
    // the recursion after one level. The caller gets only the top label, so a later change of text
    // has to be made on the shadow child as well.
    if (shadow) {
        RectTransform& under = Cover(rect.gameObject().name + " Shadow", rect.gameObject());
        under.SetAnchoredPosition({0, -5});
        Label(under, text, size, Color{0.2f, 0.05f, 0.3f, 0.35f}, alignment, bold, false);
    }
    // The label itself goes on a child drawn after the shadow.
    RectTransform& top = shadow ? Cover(rect.gameObject().name + " Text", rect.gameObject()) : rect;
    engine::Text& label = *top.gameObject().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = alignment;
    label.fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    label.raycastTarget = false;
    return label;
}

engine::Button& CandyButton(const std::string& name, engine::GameObject& parent, Vector2 anchor,
                            Vector2 position, Vector2 size, Color color, const std::string& label,
                            const std::string& icon, float fontSize) {
    RectTransform& rect = Box(name, parent, anchor, position, size);
    engine::Image& face = Picture(rect, pictures::kButton, color);
    engine::Button& button = *rect.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = &face;
    // The face sits above the lip: centre the content on it, not on the whole picture.
    float lift = 7;
    float textLeft = 0;
    if (!icon.empty()) {
        // A button 120 high gets an icon of 70, one 200 high the capped 130. With an icon, the
        // height must be above 50 or the size is not positive.
        float iconSize = std::min(size.y - 50, 130.0f);
        IconImage(Box("Icon", rect.gameObject(), {0, 0.5f}, {40 + iconSize * 0.5f, lift},
                      {iconSize, iconSize}),
                  icon);
        textLeft = iconSize + 40;
    }
    RectTransform& text = Cover("Label", rect.gameObject());
    // Both offsets carry the lift, so the label's area moves up without changing height.
    text.SetOffsetMin({textLeft, lift});
    text.SetOffsetMax({0, lift});
    Label(text, label, fontSize, Color::white(), engine::TextAnchor::MiddleCenter, true, true);
    return button;
}

engine::Canvas& ScreenCanvas(engine::GameObject& root, int sortingOrder) {
    engine::Canvas& canvas = *root.AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    auto scaler = root.AddComponent<engine::CanvasScaler>();
    // Expand enlarges the canvas beyond the reference instead of cropping the layout.
    scaler->screenMatchMode = engine::ScreenMatchMode::Expand;
    return canvas;
}

}  // namespace content::ui
