#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/props/PropLiquid.h"
#include "content/props/Props.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class CameraFit;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace content {

/// The spot on the table beside the glass where one physical prop at a time stands: P puts the
/// next one there (after the last the shelf is empty again), the HUD line names it and the view
/// widens to show both the glass and the prop.
class LiquidLabShelf : public engine::Component {
public:
    props::PropLiquid liquid;
    /// Where a prop that fits beside the glass stands (its base centre).
    engine::Vector2 spot;
    /// Where the wide props (the conveyors, which travel the world's x from 11 to -10) run.
    engine::Vector2 wideSpot;
    /// The world rectangle (centre, half size) that must stay in view with an empty shelf.
    engine::Vector2 glassCentre;
    engine::Vector2 glassHalfSize;
    engine::Ref<engine::Transform> view;
    std::vector<engine::Ref<engine::CameraFit>> fits;
    engine::Ref<engine::Text> label;

    std::optional<props::PropKind> Current() const { return current_; }
    engine::GameObject* CurrentObject() const { return object_.Get(); }
    /// Replaces the prop on the shelf (nullopt empties it).
    void Show(std::optional<props::PropKind> kind);
    void Next();
    std::string Caption() const;

protected:
    void Start() override;
    void Update() override;

private:
    void FitView();

    std::optional<props::PropKind> current_;
    engine::Ref<engine::GameObject> object_;
    bool shown_ = false;
};

/// Which prop the LiquidLab scenes built from now on start with on the shelf.
void SetLiquidLabShelf(std::optional<props::PropKind> kind);
std::optional<props::PropKind> LiquidLabShelfProp();

}  // namespace content
