#pragma once

#include <memory>
#include <string>

#include "engine/ui/UiSprite.h"

namespace content {

/// Names of the interface pictures made by code, in the asset registry.
namespace pictures {
/// Rounded card, white, nine-sliced; tinted by the image colour.
inline constexpr const char* kPanel = "ui/panel";
/// Raised candy button with a darker lip and a gloss, nine-sliced; tinted.
inline constexpr const char* kButton = "ui/button";
/// Small round-ended shape for tracks, chips and toggles, nine-sliced; tinted.
inline constexpr const char* kPill = "ui/pill";
inline constexpr const char* kCircle = "ui/circle";
/// A red dot with a white rim, in its own colours.
inline constexpr const char* kBadge = "ui/badge";
/// Progress bar trough and fill, nine-sliced so the round ends keep their shape.
inline constexpr const char* kBarBack = "ui/bar_back";
inline constexpr const char* kBarFill = "ui/bar_fill";
/// The full-screen backdrop: a warm sunset gradient.
inline constexpr const char* kBackdrop = "ui/backdrop";
/// Soft round glow for floating bubbles and highlights.
inline constexpr const char* kGlow = "ui/glow";
/// Sun rays behind the logo.
inline constexpr const char* kRays = "ui/rays";
/// The title "Mix & Sip" over a glass with a straw.
inline constexpr const char* kLogo = "ui/logo";
}  // namespace pictures

/// Registers every picture of the interface with the current runtime's asset registry; each is
/// drawn the first time it is asked for. Safe to call again.
void RegisterPictures();

/// The registered picture, or null (logged) when the name is unknown.
std::shared_ptr<engine::UiSprite> Picture(const std::string& name);

}  // namespace content
