#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine
namespace gameplay {
class IngredientButton;
class WaterValve;
}  // namespace gameplay

namespace content {

/// One item list at the bottom of the screen: the panel and where its buttons go.
struct GamePlayItemList {
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::RectTransform> content;
};

/// The level's interface on one screen canvas; the tasks switch its parts on and off.
struct GamePlayInterface {
    engine::Ref<engine::GameObject> root;
    /// Its opacity hides the interface.
    engine::Ref<engine::CanvasGroup> group;
    /// The single valve, also the template of the per-liquid valves.
    engine::Ref<gameplay::WaterValve> valve;
    engine::Ref<engine::RectTransform> valveParent;
    /// Switches the single valve's liquid; shown with the single valve only.
    engine::Ref<engine::Button> previousLiquid;
    engine::Ref<engine::Button> nextLiquid;
    /// The item button template (inactive).
    engine::Ref<gameplay::IngredientButton> itemButton;
    GamePlayItemList glasses;
    GamePlayItemList toppings;
    GamePlayItemList straws;
    /// One per task that has one, in task order: glass, liquid, toppings, straw.
    std::vector<engine::Ref<engine::Button>> completeButtons;
    /// What to do now, one line per task, in the order of level_names::kHints.
    std::vector<engine::Ref<engine::GameObject>> hints;
    engine::Ref<engine::Button> back;
    engine::Ref<engine::Button> restart;
    engine::Ref<engine::Button> hide;
    engine::Ref<engine::GameObject> resetParent;
    engine::Ref<engine::Button> resetButton;
    engine::Ref<engine::GameObject> unlockPanel;
};

/// Names of the interface's buttons, by which the autoplay and tests find them on screen.
namespace level_names {
inline constexpr const char* kCanvas = "GameCanvas";
inline constexpr const char* kValve = "Valve";
inline constexpr const char* kComplete = "Next";
inline constexpr const char* kReset = "NewGlass";
inline constexpr const char* kBack = "Back";
/// The hint line of each task; the one shown names the task under way.
inline constexpr const char* kHints[] = {"HintGlass",     "HintLiquid",    "HintToppings",
                                         "HintStraw",     "HintObjective", "HintDrink",
                                         "HintCharacter", "HintPlay"};
/// The turn to the character's view.
inline constexpr int kEndingHint = 6;
/// Pouring with a table of props to play with.
inline constexpr int kPlayHint = 7;
}  // namespace level_names

GamePlayInterface BuildGamePlayInterface();

}  // namespace content
