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
    /// "normal", "drink", "buffet" or "redar": the home screen's mode button it presses.
    std::string mode = "normal";
    /// The recipe's key in the menu of "normal" or "drink"; empty takes the first.
    std::string recipe;
    /// The glass picked from the list; empty takes the second unlocked one (the first is placed
    /// already).
    std::string glass;
    /// Unlocked toppings pressed, from the start of the list.
    int toppings = 2;
    /// Also press the first locked topping: its rewarded unlock is played through.
    bool lockedTopping = true;
    /// When set, these toppings are pressed instead, in order, each scrolled into view first;
    /// a locked one is unlocked through its rewarded advert.
    std::vector<std::string> toppingKeys;
    /// Real seconds each valve is held.
    float pourSeconds = 2.0f;
    /// Drink by dragging the glass sideways instead of holding the right arrow key.
    bool tiltByDrag = false;
    /// Real seconds the buffet's jets are fired (the up arrow held) before pouring.
    float playSeconds = 1.0f;
};

/// Plays a mode from the home screen to the character's reaction with pointer and key input
/// only, as a player would: it finds the buttons by their rectangles on screen, taps them, holds
/// the valves and tilts the glass, one frame at a time. It lives across scene loads; each step is
/// written to its journal.
class LevelAutoplay : public core::BaseComponent {
public:
    /// DrinkComplete once the drink is served and the character has begun its reaction.
    enum class Outcome { Running, DrinkComplete, Failed };

    AutoplayPlan plan;

    /// A persistent object playing `plan`, starting with the next frame on the home screen.
    static LevelAutoplay& Begin(const AutoplayPlan& plan);

    Outcome outcome() const { return outcome_; }
    bool finished() const { return outcome_ != Outcome::Running; }
    const std::string& failure() const { return failure_; }
    /// The state the character's body plays as its reaction ("OnFire", "Happy01", ...): still
    /// "Drinking" when no item had an effect.
    const std::string& reaction() const { return reaction_; }
    /// "[12.34s] pressed the valve 1", one line per step.
    const std::vector<std::string>& journal() const { return journal_; }

protected:
    void Start() override;

private:
    engine::Routine Play();
    engine::Routine ChooseMode();
    engine::Routine ChooseRecipe();
    engine::Routine ChooseGlass();
    engine::Routine Pour();
    engine::Routine AddToppings();
    engine::Routine AddStraw();
    engine::Routine Drink();
    engine::Routine PlayWithTable();
    engine::Routine PressNext();
    engine::Routine WatchReaction();
    /// Waits in real time until `done` holds; after `seconds` the play fails with `what`.
    engine::Routine WaitFor(std::function<bool()> done, float seconds, std::string what);
    engine::Routine TapItem(gameplay::IngredientType type, bool locked, int skip);
    engine::Routine TapItemByKey(const std::string& key);
    void Note(const std::string& step);
    void Fail(const std::string& why);
    void OnDrinkAll(const gameplay::GameEvents::OnDrinkAllEvent& drunk);
    void OnAllTaskComplete(const gameplay::GameEvents::OnAllTaskComplete& done);

    Outcome outcome_ = Outcome::Running;
    std::string failure_;
    std::vector<std::string> journal_;
    std::string reaction_;
    bool drunk_ = false;
    bool allTasksDone_ = false;
};

/// The task under way, read from the hint shown: an index into level_names::kHints, or -1.
int CurrentLevelTask();

}  // namespace content::level
