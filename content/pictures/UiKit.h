#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace content::ui {

/// The interface's colours: bright and warm, one hue per mode.
namespace palette {
inline constexpr engine::Color kInk{0.29f, 0.13f, 0.42f, 1};        // deep plum text
inline constexpr engine::Color kCream{1.0f, 0.98f, 0.95f, 1};       // cards
inline constexpr engine::Color kGreen{0.22f, 0.78f, 0.42f, 1};      // normal mode
inline constexpr engine::Color kBlue{0.24f, 0.62f, 1.0f, 1};        // drink mode
inline constexpr engine::Color kOrange{1.0f, 0.6f, 0.15f, 1};       // buffet mode
inline constexpr engine::Color kPurple{0.64f, 0.38f, 1.0f, 1};      // troll mode
inline constexpr engine::Color kPink{1.0f, 0.36f, 0.56f, 1};        // close buttons, badges
inline constexpr engine::Color kShade{0.16f, 0.04f, 0.22f, 0.55f};  // behind pop-ups
}  // namespace palette

/// A rectangle placed by one anchor point (also its pivot) inside `parent`.
engine::RectTransform& Box(const std::string& name, engine::GameObject& parent,
                           engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
/// A rectangle covering `parent`.
engine::RectTransform& Cover(const std::string& name, engine::GameObject& parent);

/// The registered picture on the rectangle, nine-sliced when it has a border.
engine::Image& Picture(engine::RectTransform& rect, const std::string& picture,
                       engine::Color color = engine::Color::white());
/// A plain colour (no picture).
engine::Image& Tint(engine::RectTransform& rect, engine::Color color);
/// The icon registered for `key`, kept in proportion; not a pointer target.
engine::Image& IconImage(engine::RectTransform& rect, const std::string& key);

/// A label that lets the pointer through, with a soft drop shadow when `shadow` is set.
engine::Text& Label(engine::RectTransform& rect, const std::string& text, float size,
                    engine::Color color,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    bool bold = true, bool shadow = false);

/// A raised button of `color` with a bold white label and, when `icon` names one, an icon on
/// its left.
engine::Button& CandyButton(const std::string& name, engine::GameObject& parent,
                            engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                            engine::Color color, const std::string& label,
                            const std::string& icon = {}, float fontSize = 64);

/// A screen canvas scaled from the 1080 x 1920 portrait reference, the whole layout kept on
/// screen at any window shape.
engine::Canvas& ScreenCanvas(engine::GameObject& root, int sortingOrder = 0);

}  // namespace content::ui
