#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"

namespace presentation::transitions {
class MenuTweenTransition;
}

namespace presentation::menus {

/// The colours of the game's screens.
struct MenuPalette {
    static engine::Color Backdrop() { return {0.08f, 0.05f, 0.1f, 0.62f}; }
    static engine::Color Panel() { return {1.0f, 0.973f, 0.933f, 1}; }
    static engine::Color Header() { return {1.0f, 0.478f, 0.349f, 1}; }
    static engine::Color Ink() { return {0.29f, 0.173f, 0.165f, 1}; }
    static engine::Color Accept() { return {0.263f, 0.757f, 0.404f, 1}; }
    static engine::Color Cancel() { return {0.69f, 0.643f, 0.612f, 1}; }
    static engine::Color Close() { return {0.941f, 0.322f, 0.31f, 1}; }
    static engine::Color Shadow() { return {0.1f, 0.04f, 0.02f, 0.22f}; }
};

/// Builds screens that look alike: rounded nine-slice panels and buttons drawn in code (made once
/// per runtime, in its glyph atlas), a dimmed backdrop under pop-ups, bold titles. Sizes are in
/// units of the 1080 x 1920 portrait reference.
class MenuLook {
public:
    static std::shared_ptr<const engine::UiSprite> PanelSprite();
    static std::shared_ptr<const engine::UiSprite> ButtonSprite();
    static std::shared_ptr<const engine::UiSprite> CircleSprite();

    /// A screen's root: a canvas scaled from the portrait reference and a group that fades it.
    static engine::CanvasGroup& MakeScreen(engine::GameObject& root);
    /// Full-screen dimming that also keeps presses from the screens beneath.
    static engine::Image& Backdrop(engine::GameObject& parent);
    /// A centred rounded panel with a soft shadow and, with a title, a coloured header.
    static engine::RectTransform& Panel(engine::GameObject& parent, engine::Vector2 size,
                                        const std::string& title = {});
    /// A label filling a rectangle placed by anchor (which is also its pivot).
    static engine::Text& Label(engine::GameObject& parent, const std::string& text, float fontSize,
                               engine::Vector2 anchor, engine::Vector2 position,
                               engine::Vector2 size);
    /// A raised, rounded push button with a bold white label (returned through `label`).
    static engine::Button& PushButton(engine::GameObject& parent, const std::string& name,
                                      engine::Color face, const std::string& text,
                                      engine::Vector2 anchor, engine::Vector2 position,
                                      engine::Vector2 size, engine::Text** label = nullptr);
    /// A round close button with a cross, at the panel's upper-right corner.
    static engine::Button& CloseButton(engine::GameObject& panel);
    /// Fades the screen in while its panel grows from 85 %, and back out, in real time.
    static transitions::MenuTweenTransition& PopTransition(engine::GameObject& root,
                                                           engine::CanvasGroup& group,
                                                           engine::Transform& panel);
};

}  // namespace presentation::menus
