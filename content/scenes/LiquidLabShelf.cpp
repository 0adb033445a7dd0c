/*
 * Keeps at most one prop beside the glass and fits the view around both. Key P steps through the
 * prop list and on to an empty shelf; each change goes through Show, which swaps the object and
 * refits the view. The starting prop is a separate file-level value that the component itself
 * doesn't read, so whoever builds the scene has to pass it on.
 */
#include "content/scenes/LiquidLabShelf.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/graphics/CameraFit.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace content {

using engine::Vector2;

namespace {

std::optional<props::PropKind> gStartProp;

bool IsWide(props::PropKind kind) {
    return kind == props::PropKind::PlateConveyor || kind == props::PropKind::ScoreBasket;
}

}  // namespace

void SetLiquidLabShelf(std::optional<props::PropKind> kind) {
    gStartProp = kind;
}
std::optional<props::PropKind> LiquidLabShelfProp() {
    return gStartProp;
}

void LiquidLabShelf::Start() {
    // A Show call made before this, even one with nullopt, has set shown_ and is left alone.
    // Otherwise the shelf is empty here, and Show still has to run to fit the view to the glass.
    if (!shown_) Show(current_);
}

void LiquidLabShelf::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) Next();
    if (engine::Text* text = label.Get()) {
        std::string caption = Caption();
        if (text->text != caption) text->text = caption;
    }
}

void LiquidLabShelf::Next() {
    const auto all = props::AllProps();
    if (!current_) {
        Show(all.front());
        return;
    }
    auto at = std::find(all.begin(), all.end(), *current_);
    // After the last prop, or when the current one isn't in the list, the shelf empties. With
    // props A, B and C, repeated presses give A, B, C, empty, A.
    if (at == all.end() || at + 1 == all.end())
        Show(std::nullopt);
    else
        Show(*(at + 1));
}

void LiquidLabShelf::Show(std::optional<props::PropKind> kind) {
    shown_ = true;
    if (engine::GameObject* old = object_.Get()) engine::Destroy(*old);
    // Cleared here because an empty `kind` assigns nothing below, and CurrentObject would go on
    // referring to the destroyed prop.
    object_ = {};
    current_ = kind;
    if (kind) {
        const Vector2 at = IsWide(*kind) ? wideSpot : spot;
        object_ = props::PlaceProp(*kind, at, liquid);
        engine::Log::Info("LiquidLab: the shelf shows " + props::PropName(*kind));
    }
    FitView();
}

std::string LiquidLabShelf::Caption() const {
    return current_ ? "Shelf: " + props::PropName(*current_) + "   (P: next)"
                    : "Shelf: empty   (P: a prop)";
}

void LiquidLabShelf::FitView() {
    Vector2 low = glassCentre - glassHalfSize;
    Vector2 high = glassCentre + glassHalfSize;
    if (current_) {
        const Vector2 at = IsWide(*current_) ? wideSpot : spot;
        const Vector2 size = props::Footprint(*current_);
        // The spot is the middle of the prop's base, so its width spreads to both sides while its
        // height only goes up.
        low = {std::min(low.x, at.x - size.x / 2), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x + size.x / 2), std::max(high.y, at.y + size.y)};
    }
    // The view stays centred on the glass, so it never jumps; it only widens or heightens to
    // take the prop in.
    engine::Transform* camera = view.Get();
    const Vector2 centre =
        camera != nullptr ? Vector2{camera->position().x, camera->position().y} : glassCentre;
    // Each half size reaches to the farther side. With the camera at x 0, the glass from -4 to 4
    // and a prop ending at 9, the half width is max(4, 9) = 9.
    const Vector2 half{std::max(centre.x - low.x, high.x - centre.x),
                       std::max(centre.y - low.y, high.y - centre.y)};
    for (const auto& fit : fits) {
        if (engine::CameraFit* f = fit.Get()) {
            f->contentHalfWidth = half.x;
            f->contentHalfHeight = half.y;
        }
    }
}

}  // namespace content
