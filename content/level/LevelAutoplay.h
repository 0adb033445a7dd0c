#pragma once

#include <string>
#include <vector>

#include "core/BaseComponent.h"
#include "engine/routine/Routine.h"
#include "gameplay/GameEvents.h"

namespace engine {
class RectTransform;
}

namespace content::level {

/// How the autoplay plays a level.
struct AutoplayPlan {
    /// "normal" or "drink": the home screen's mode button it presses.
    std::string mode = "normal";
    /// The recipe's key in that menu; empty takes the first.
    std::string recipe;
    /// The glass picked from the list; empty takes the second unlocked one (the first is placed
    /// already).
    std::string glass;
    /// Unlocked toppings pressed, from the start of the list.
    int toppings = 2;
    /// Also press the first locked topping: its rewarded unlock is played through.
    bool lockedTopping = true;
    /// Real seconds each valve is held.
    float pourSeconds = 2.0f;
    /// Drink by dragging the glass sideways instead of holding the right arrow key.
    bool tiltByDrag = false;
};

/// Plays a level from the home screen to the drink-complete event with pointer and key input
/// only, as a player would: it finds the buttons by their rectangles on screen, taps them, holds
/// the valves and tilts the glass, one frame at a time. It lives across scene loads; each step is
/// written to its journal.
class LevelAutoplay : public core::BaseComponent {
public:
    enum class Outcome { Running, DrinkComplete, Failed };

    AutoplayPlan plan;

    /// A persistent object playing `plan`, starting with the next frame on the home screen.
    static LevelAutoplay& Begin(const AutoplayPlan& plan);

    Outcome outcome() const { return outcome_; }
    bool finished() const { return outcome_ != Outcome::Running; }
    const std::string& failure() const { return failure_; }
    /// "[12.34s] pressed the valve 1", one line per step.
    const std::vector<std::string>& journal() const { return journal_; }

protected:
    void Start() override;

private:
    engine::Routine Play();
    engine::Routine ChooseRecipe();
    engine::Routine ChooseGlass();
    engine::Routine Pour();
    engine::Routine AddToppings();
    engine::Routine AddStraw();
    engine::Routine Drink();
    engine::Routine PressNext();
    /// Waits in real time until `done` holds; after `seconds` the play fails with `what`.
    engine::Routine WaitFor(std::function<bool()> done, float seconds, std::string what);
    engine::Routine TapItem(gameplay::IngredientType type, bool locked, int skip);
    void Note(const std::string& step);
    void Fail(const std::string& why);
    void OnDrinkAll(const gameplay::GameEvents::OnDrinkAllEvent& drunk);

    Outcome outcome_ = Outcome::Running;
    std::string failure_;
    std::vector<std::string> journal_;
    bool drunk_ = false;
};

/// The task under way, read from the hint shown: an index into level_names::kHints, or -1.
int CurrentLevelTask();

}  // namespace content::level
