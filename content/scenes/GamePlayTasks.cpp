#include "content/scenes/GamePlayTasks.h"

#include <vector>

#include "content/catalogue/CatalogueData.h"
#include "content/level/RecipePourTask.h"
#include "content/scenes/GamePlayInterface.h"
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

namespace content {

using engine::GameObject;
using engine::Ref;

namespace {

/// Short enough not to keep a player waiting, long enough to read the new hint first.
constexpr float kStartDelay = 0.3f;
constexpr float kEndDelay = 0.3f;

Ref<GameObject> ObjectOf(const Ref<engine::Button>& button) {
    return button ? Ref<GameObject>(button->gameObject()) : Ref<GameObject>();
}

template <class Task>
Task& AddTask(GameObject& parent, const char* name, std::vector<Ref<gameplay::ModeTaskUnit>>& list,
              std::vector<Ref<GameObject>> shown) {
    GameObject& object = GameObject::Create(name, parent);
    auto task = object.AddComponent<Task>();
    task->StartDelay = kStartDelay;
    task->EndDelay = kEndDelay;
    // What the task shows goes away with it.
    task->NeedActiveObjectsAtStart = shown;
    task->NeedInactiveObjectsAtEnd = shown;
    list.emplace_back(task.Get());
    return *task;
}

/// The complete button appears once the task lets it (an item pressed), never before.
void HideAtStart(const Ref<engine::Button>& button) {
    if (button) button->gameObject().SetActive(false);
}

}  // namespace

void BuildGamePlayTasks(const GamePlayWorld& world, const GamePlayInterface& ui) {
    GameObject& root = GameObject::Create("Tasks");
    root.SetActive(false);
    std::vector<Ref<gameplay::ModeTaskUnit>> tasks;
    const auto& done = ui.completeButtons;
    for (const auto& button : done) HideAtStart(button);
    auto hint = [&ui](size_t i) { return ui.hints[i]; };
    const catalogue::CatalogueData* data = ShellCatalogue();

    auto& glass = AddTask<gameplay::SelectGlassCupTask>(root, "SelectGlassCupTask", tasks,
                                                        {hint(0), ui.glasses.panel});
    glass.IngredientButton = ui.itemButton;
    glass.GlassCupParent = ui.glasses.content;
    glass.CompleteButton = done[0];
    glass.NeedInactiveObjectsAtEnd.push_back(ObjectOf(done[0]));

    auto& pour = AddTask<level::RecipePourTask>(root, "EnableWaterValveTask", tasks,
                                                {hint(1), ObjectOf(done[1])});
    pour.CompleteButton = done[1];

    auto& toppings = AddTask<gameplay::SelectToppingTask>(root, "SelectToppingTask", tasks,
                                                          {hint(2), ui.toppings.panel});
    if (data != nullptr) toppings.ToppingIngredients = data->Toppings;
    toppings.IngredientButton = ui.itemButton;
    toppings.ToppingParent = ui.toppings.content;
    toppings.UseGridList = true;
    toppings.CompleteButton = done[2];
    toppings.NeedInactiveObjectsAtEnd.push_back(ObjectOf(done[2]));

    auto& straw = AddTask<gameplay::SelectStrawTask>(root, "SelectStrawTask", tasks,
                                                     {hint(3), ui.straws.panel});
    straw.IngredientButton = ui.itemButton;
    straw.StrawParent = ui.straws.content;
    straw.CompleteButton = done[3];
    straw.NeedInactiveObjectsAtEnd.push_back(ObjectOf(done[3]));

    // The valves leave the screen behind the fade; the drinking point's face takes their place.
    auto& objective = AddTask<gameplay::ObjectiveTask>(root, "ObjectiveTask", tasks, {hint(4)});
    objective.ModelCamera = Ref<GameObject>(ui.valveParent->gameObject());
    objective.DrinkModeCamera = world.drinkView;

    auto& drinking = AddTask<gameplay::DrinkingTask>(root, "DrinkingTask", tasks,
                                                     {hint(5), world.drinkingPoint});
    if (world.gravityRotate) {
        drinking.GravityRotate =
            Ref<gameplay::Rotate>(world.gravityRotate->GetComponent<gameplay::Rotate>());
    }
    // Restarting is the top bar's button already; a second handler would reload twice.
    // The drinking point stays until the scene goes: a last sip may still be on its way.
    drinking.NeedInactiveObjectsAtEnd = {hint(5)};

    GameObject& managerObject = GameObject::Create("ModeTaskManager");
    managerObject.SetActive(false);
    managerObject.AddComponent<gameplay::ModeTaskManager>()->ModeTasks = tasks;
    root.SetActive(true);
    managerObject.SetActive(true);
}

}  // namespace content
