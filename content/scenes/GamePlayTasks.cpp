/*
 * Builds the sequence of tasks a player goes through in a scene. Each step method of LevelTaskList
 * creates one task object under a common inactive root, fills its fields from the world and
 * interface, and returns the list so that calls can be chained. The order of the calls is the
 * order of the tasks. Nothing is active until Build, which must come last: it hands the collected
 * tasks to a ModeTaskManager and switches everything on.
 */
#include "content/scenes/GamePlayTasks.h"

#include "content/catalogue/CatalogueData.h"
#include "content/level/RecipePourTask.h"
#include "content/scenes/GamePlayCharacter.h"
#include "content/scenes/GamePlayInterface.h"
#include "content/scenes/GamePlayViewGroup.h"
#include "content/scenes/GamePlayWorld.h"
#include "content/scenes/Start.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ModeTaskManager.h"
#include "gameplay/props/Rotate.h"
#include "gameplay/tasks/DrinkingTask.h"
#include "gameplay/tasks/ObjectiveTask.h"
#include "gameplay/tasks/SelectGlassCupTask.h"
#include "gameplay/tasks/SelectStrawTask.h"
#include "gameplay/tasks/SelectToppingTask.h"
#include "gameplay/tasks/ShowEndingTask.h"

namespace content {

using engine::GameObject;
using engine::Ref;
using Objects = std::vector<Ref<GameObject>>;

namespace {

/// Short enough not to keep a player waiting, long enough to read the new hint first.
constexpr float kStartDelay = 0.3f;
constexpr float kEndDelay = 0.3f;

// Positions in the interface's hint list. Index 1 is left out because Pour takes its hint as a
// parameter, with 1 as the default; the names after the gap are 2, 3, 4 and 5.
enum Hint { kGlassHint, kToppingsHint = 2, kStrawHint, kObjectiveHint, kDrinkHint };

// Turns an empty button into an empty object reference instead of reading through it, so a task's
// list may hold an empty entry.
Ref<GameObject> ObjectOf(const Ref<engine::Button>& button) {
    return button ? Ref<GameObject>(button->gameObject()) : Ref<GameObject>();
}

}  // namespace

// Keeps references to the world and interface, not copies, so both must outlive the list. The root
// goes inactive before it gets children, which holds the tasks back while they are still being
// filled in.
LevelTaskList::LevelTaskList(const GamePlayWorld& world, const GamePlayInterface& ui)
    : world_(world), ui_(ui), root_(&GameObject::Create("Tasks")) {
    root_->SetActive(false);
    // The complete buttons appear once their task lets them (an item pressed), never before.
    for (const auto& button : ui_.completeButtons) {
        if (button) button->gameObject().SetActive(false);
    }
}

// Puts the same objects in the start and end lists; callers then extend or replace the end list.
// Glass, for example, starts with its hint and panel and ends with those two plus its complete
// button. The returned reference is for setting the fields of the particular task type.
template <class Task>
Task& LevelTaskList::Add(const char* name, Objects shown) {
    GameObject& object = GameObject::Create(name, *root_);
    auto task = object.AddComponent<Task>();
    task->StartDelay = kStartDelay;
    task->EndDelay = kEndDelay;
    // What the task shows goes away with it.
    task->NeedActiveObjectsAtStart = shown;
    task->NeedInactiveObjectsAtEnd = shown;
    tasks_.emplace_back(task.Get());
    return *task;
}

LevelTaskList& LevelTaskList::Glass() {
    const auto& done = ui_.completeButtons[0];
    auto& glass = Add<gameplay::SelectGlassCupTask>("SelectGlassCupTask",
                                                    {ui_.hints[kGlassHint], ui_.glasses.panel});
    glass.IngredientButton = ui_.itemButton;
    glass.GlassCupParent = ui_.glasses.content;
    glass.CompleteButton = done;
    // The button is hidden at the end but not shown at the start, because it has to wait for a
    // choice. Toppings and Straw do the same.
    glass.NeedInactiveObjectsAtEnd.push_back(ObjectOf(done));
    return *this;
}

// The complete button is in the shown list here, so it is visible from the start of the pouring.
// The hint must be a valid index: a negative one would turn into a huge number in the cast.
LevelTaskList& LevelTaskList::Pour(int hint) {
    const auto& done = ui_.completeButtons[1];
    Add<level::RecipePourTask>("EnableWaterValveTask",
                               {ui_.hints[static_cast<size_t>(hint)], ObjectOf(done)})
        .CompleteButton = done;
    return *this;
}

LevelTaskList& LevelTaskList::Toppings() {
    const auto& done = ui_.completeButtons[2];
    auto& toppings = Add<gameplay::SelectToppingTask>(
        "SelectToppingTask", {ui_.hints[kToppingsHint], ui_.toppings.panel});
    // Without a catalogue the task keeps its own default list of toppings.
    if (const catalogue::CatalogueData* data = ShellCatalogue()) {
        toppings.ToppingIngredients = data->Toppings;
    }
    toppings.IngredientButton = ui_.itemButton;
    toppings.ToppingParent = ui_.toppings.content;
    toppings.UseGridList = true;
    toppings.CompleteButton = done;
    toppings.NeedInactiveObjectsAtEnd.push_back(ObjectOf(done));
    return *this;
}

LevelTaskList& LevelTaskList::Straw() {
    const auto& done = ui_.completeButtons[3];
    auto& straw = Add<gameplay::SelectStrawTask>("SelectStrawTask",
                                                 {ui_.hints[kStrawHint], ui_.straws.panel});
    straw.IngredientButton = ui_.itemButton;
    straw.StrawParent = ui_.straws.content;
    straw.CompleteButton = done;
    straw.NeedInactiveObjectsAtEnd.push_back(ObjectOf(done));
    return *this;
}

// The task swaps one object for another, and despite the field names these are plain objects, not
// cameras. Extra objects are joined with the valves in a view group, so two extras make a group of
// three that switches as one. The parameter is a copy, so adding the valves leaves the caller's
// list alone.
LevelTaskList& LevelTaskList::TurnToDrinking(Objects alsoHidden) {
    auto& objective = Add<gameplay::ObjectiveTask>("ObjectiveTask", {ui_.hints[kObjectiveHint]});
    Ref<GameObject> valves(ui_.valveParent->gameObject());
    if (alsoHidden.empty()) {
        objective.ModelCamera = valves;
    } else {
        alsoHidden.push_back(valves);
        objective.ModelCamera = MakeViewGroup("LevelControls", std::move(alsoHidden), true);
    }
    objective.DrinkModeCamera = world_.drinkView;
    return *this;
}

LevelTaskList& LevelTaskList::Drinking(Ref<engine::Button> reset) {
    auto& drinking =
        Add<gameplay::DrinkingTask>("DrinkingTask", {ui_.hints[kDrinkHint], world_.drinkingPoint});
    // The world hands over the holder object, while the task wants the Rotate component on it.
    if (world_.gravityRotate) {
        drinking.GravityRotate =
            Ref<gameplay::Rotate>(world_.gravityRotate->GetComponent<gameplay::Rotate>());
    }
    // In the level restarting is the top bar's button already; a second handler on it would
    // reload twice. The drinking point stays until the scene goes: a last sip may still be on its
    // way.
    drinking.NeedInactiveObjectsAtEnd = {ui_.hints[kDrinkHint]};
    drinking.ResetButton = reset;
    return *this;
}

// The same kind of swap as TurnToDrinking, this time from the level's view to the character's. The
// character is read during the call and not kept.
LevelTaskList& LevelTaskList::TurnToCharacter(const GamePlayCharacter& character) {
    auto& turn = Add<gameplay::ObjectiveTask>("EndingTask", {ui_.hints[level_names::kEndingHint]});
    turn.ModelCamera = character.levelView;
    turn.DrinkModeCamera = character.view;
    return *this;
}

LevelTaskList& LevelTaskList::ShowEnding(const GamePlayCharacter& character) {
    auto& ending =
        Add<gameplay::ShowEndingTask>("ShowEndingTask", {ui_.hints[level_names::kEndingHint]});
    ending.DefaultCamera = character.levelView;
    ending.LastCamera = character.view;
    ending.Models = character.models;
    // This field takes the parent object of the reset button, not the button itself.
    ending.ResetButton = ui_.resetParent;
    return *this;
}

// The manager gets its list while inactive, and the tasks' root is switched on before it, so the
// task objects are already active when the manager wakes. Call it once: a second call would make
// another manager over the same tasks.
void LevelTaskList::Build() {
    GameObject& managerObject = GameObject::Create("ModeTaskManager");
    managerObject.SetActive(false);
    managerObject.AddComponent<gameplay::ModeTaskManager>()->ModeTasks = tasks_;
    root_->SetActive(true);
    managerObject.SetActive(true);
}

// The list is a temporary that lives to the end of the statement, which is long enough for Build;
// the scene objects it made stay behind.
void BuildGamePlayTasks(const GamePlayWorld& world, const GamePlayInterface& ui,
                        const GamePlayCharacter& character) {
    LevelTaskList(world, ui)
        .Glass()
        .Pour()
        .Toppings()
        .Straw()
        .TurnToDrinking()
        .Drinking()
        .TurnToCharacter(character)
        .Build();
}

}  // namespace content
