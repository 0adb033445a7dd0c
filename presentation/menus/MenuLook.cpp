/*
 * Assembles screens as trees of objects: each builder adds children and components under the
 * object it is given and returns the part a caller may still want to adjust. The rounded and round
 * shapes are drawn on first use and kept in a per-runtime cache; the Image colour tints them, so
 * one shape serves panel and shadow alike. A pop-up starts with MakeScreen, whose group goes to
 * PopTransition together with the panel from Panel. Children draw in the order they are added, so
 * backdrop comes before panel, and panel before its content.
 */
#include "presentation/menus/MenuLook.h"

#include "engine/core/Service.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PackedSprite.h"
#include "presentation/transitions/MenuTweenTransition.h"

namespace presentation::menus {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// The atlas belongs to the runtime, so the pictures do too.
struct Sprites {
    std::shared_ptr<const engine::UiSprite> panel;
    std::shared_ptr<const engine::UiSprite> button;
    std::shared_ptr<const engine::UiSprite> circle;
};

// The square holds the four corners and a thin middle to stretch. Radius 56 gives a side of 116
// and borders of 57, which leaves 2 pixels between them. The border is one pixel wider than the
// radius, so the curve stays wholly inside the unstretched corners.
std::shared_ptr<const engine::UiSprite> Rounded(int radius) {
    const int size = radius * 2 + 4;
    const auto border = static_cast<float>(radius + 1);
    return engine::PackedSprite(engine::MakeRoundedRect(size, size, static_cast<float>(radius)),
                                {border, border, border, border});
}

// Returned by reference, so a sprite stored here by one getter is found by later calls in the same
// runtime.
Sprites& Cache() {
    return engine::Service<Sprites>();
}

// Alpha is kept, so an edge is as opaque as its face. With factor 0.74 a red of 0.941 becomes
// about 0.696.
Color Darker(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

// The anchor doubles as the pivot, so {1, 1} would pin the child's own upper-right corner to the
// parent's. Parts that must straddle an edge call Place themselves with a centre pivot.
RectTransform& Placed(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                      Vector2 size) {
    RectTransform& r = RectTransform::Create(name, parent);
    r.Place(anchor, anchor, position, size);
    return r;
}

// Sliced keeps the corners at their drawn size whatever the rectangle, so one sprite fits panels
// and buttons of different sizes.
engine::Image& Sliced(GameObject& o, std::shared_ptr<const engine::UiSprite> sprite, Color color) {
    engine::Image& image = *o.AddComponent<engine::Image>();
    image.sprite = std::move(sprite);
    image.type = engine::ImageType::Sliced;
    image.color = color;
    return image;
}

}  // namespace

std::shared_ptr<const engine::UiSprite> MenuLook::PanelSprite() {
    if (!Cache().panel) Cache().panel = Rounded(56);
    return Cache().panel;
}

std::shared_ptr<const engine::UiSprite> MenuLook::ButtonSprite() {
    if (!Cache().button) Cache().button = Rounded(40);
    return Cache().button;
}

// Has no border, unlike the two above: it is drawn as a plain image in a square rectangle, since
// slicing would flatten the circle.
std::shared_ptr<const engine::UiSprite> MenuLook::CircleSprite() {
    if (!Cache().circle) Cache().circle = engine::PackedSprite(engine::MakeSolidCircle(128));
    return Cache().circle;
}

// The root must be the screen's own object: the manager looks for the canvas there, and OpenDialog
// refuses a dialog that has none.
engine::CanvasGroup& MenuLook::MakeScreen(GameObject& root) {
    root.AddComponent<engine::Canvas>();
    // The whole portrait layout stays on screen whatever the window's shape.
    root.AddComponent<engine::CanvasScaler>()->screenMatchMode = engine::ScreenMatchMode::Expand;
    return *root.AddComponent<engine::CanvasGroup>();
}

engine::Image& MenuLook::Backdrop(GameObject& parent) {
    RectTransform& r = RectTransform::Create("Backdrop", parent);
    // Beyond the canvas too, for windows wider than the portrait reference.
    r.Stretch({-2000, -2000, -2000, -2000});
    // No sprite, just a flat colour. The raycastTarget flag is left alone, unlike on the
    // decorative images, because this one has to catch presses.
    engine::Image& image = *r.gameObject().AddComponent<engine::Image>();
    image.color = MenuPalette::Backdrop();
    return image;
}

RectTransform& MenuLook::Panel(GameObject& parent, Vector2 size, const std::string& title) {
    // Shadow and body are the first children, so the content added later draws over them and
    // everything follows the panel's scale while it pops in.
    RectTransform& panel = Placed("Panel", parent, {0.5f, 0.5f}, {0, 0}, size);
    // Same size as the body but 18 units lower, so only a strip along the bottom shows.
    RectTransform& shadow = Placed("Shadow", panel.gameObject(), {0.5f, 0.5f}, {0, -18}, size);
    Sliced(shadow.gameObject(), PanelSprite(), MenuPalette::Shadow()).raycastTarget = false;
    RectTransform& body = RectTransform::Create("Body", panel);
    body.Stretch();
    Sliced(body.gameObject(), PanelSprite(), MenuPalette::Panel());
    if (!title.empty()) {
        // A ribbon across the top edge, as casual games title their pop-ups.
        RectTransform& ribbon = RectTransform::Create("Header", panel);
        // The pivot is the ribbon's centre, so it straddles the panel's top edge: 130 high and
        // centred 6 below the edge, it reaches 59 above and 71 below. A panel 900 wide gets a
        // ribbon of 700; the width must exceed 200 for one to appear.
        ribbon.Place({0.5f, 1}, {0.5f, 0.5f}, {0, -6}, {size.x - 200, 130});
        Sliced(ribbon.gameObject(), ButtonSprite(), MenuPalette::Header()).raycastTarget = false;
        engine::Text& t =
            Label(ribbon.gameObject(), title, 64, {0.5f, 0.5f}, {0, 4}, {size.x - 180, 120});
        t.color = Color::white();
        t.fontStyle = engine::FontStyle::Bold;
    }
    return panel;
}

// Text starts in the ink colour; builders that put it on a coloured face turn it white afterwards.
// It ignores presses, so a caption does not block the button beneath it.
engine::Text& MenuLook::Label(GameObject& parent, const std::string& text, float fontSize,
                              Vector2 anchor, Vector2 position, Vector2 size) {
    RectTransform& r = Placed("Label", parent, anchor, position, size);
    engine::Text& label = *r.gameObject().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = MenuPalette::Ink();
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

// The root carries the edge image and the Button, while the face and caption are children that
// ignore presses. A press anywhere on the button therefore lands on the root.
engine::Button& MenuLook::PushButton(GameObject& parent, const std::string& name, Color face,
                                     const std::string& text, Vector2 anchor, Vector2 position,
                                     Vector2 size, engine::Text** label) {
    // A darker edge under the face makes the button read as pressable.
    RectTransform& root = Placed(name, parent, anchor, position, size);
    Sliced(root.gameObject(), ButtonSprite(), Darker(face, 0.74f));
    RectTransform& top = RectTransform::Create("Face", root);
    // The inset of 12 leaves a strip of the darker root image uncovered.
    top.Stretch({0, 0, 0, 12});
    engine::Image& faceImage = Sliced(top.gameObject(), ButtonSprite(), face);
    faceImage.raycastTarget = false;
    engine::Button& button = *root.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = &faceImage;
    engine::Text& caption =
        Label(top.gameObject(), text, size.y * 0.42f, {0.5f, 0.5f}, {0, 0}, size);
    caption.color = Color::white();
    caption.fontStyle = engine::FontStyle::Bold;
    // Lets a caller keep the caption to change its text later; null when it is not needed.
    if (label != nullptr) *label = &caption;
    return button;
}

// Built like PushButton, with a circle for the shape. Its centre lies 22 units inside the corner
// both ways, and with a half size of 58 it hangs 36 units over the panel's edges.
engine::Button& MenuLook::CloseButton(GameObject& panel) {
    RectTransform& r = RectTransform::Create("Close", panel);
    r.Place({1, 1}, {0.5f, 0.5f}, {-22, -22}, {116, 116});
    engine::Image& edge = *r.gameObject().AddComponent<engine::Image>();
    edge.sprite = CircleSprite();
    edge.color = Darker(MenuPalette::Close(), 0.74f);
    RectTransform& top = RectTransform::Create("Face", r);
    top.Stretch({0, 0, 0, 9});
    engine::Image& face = *top.gameObject().AddComponent<engine::Image>();
    face.sprite = CircleSprite();
    face.color = MenuPalette::Close();
    face.raycastTarget = false;
    engine::Button& button = *r.gameObject().AddComponent<engine::Button>();
    button.targetGraphic = &face;
    engine::Text& cross =
        Label(top.gameObject(), "\xE2\x9C\x95", 60, {0.5f, 0.5f}, {0, 2}, {116, 116});
    cross.color = Color::white();
    cross.fontStyle = engine::FontStyle::Bold;
    return button;
}

// Dialog's Awake looks for the transition on the pop-up's own object, so root must be that object.
// The group fades everything under it, while only the panel scales, so a backdrop beside the panel
// keeps its size.
transitions::MenuTweenTransition& MenuLook::PopTransition(GameObject& root,
                                                          engine::CanvasGroup& group,
                                                          engine::Transform& panel) {
    auto& t = *root.AddComponent<transitions::MenuTweenTransition>();
    // The fade in (0.18) ends shortly before the growth (0.22); on the way out both take 0.15 and
    // the panel shrinks only to 0.9.
    t.alphaInObjects.push_back({&group, 0, 1, 0.18f, 0});
    t.scaleInObjects.push_back({&panel, {0.85f, 0.85f, 1}, {1, 1, 1}, 0.22f, 0});
    t.alphaOutObjects.push_back({&group, 1, 0, 0.15f, 0});
    t.scaleOutObjects.push_back({&panel, {1, 1, 1}, {0.9f, 0.9f, 1}, 0.15f, 0});
    return t;
}

}  // namespace presentation::menus
