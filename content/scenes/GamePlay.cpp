#include "content/scenes/GamePlay.h"

#include "content/level/GlassTilt.h"
#include "content/level/LevelStateHash.h"
#include "content/scenes/GamePlayInterface.h"
#include "content/scenes/GamePlayTasks.h"
#include "content/scenes/GamePlayWorld.h"
#include "content/scenes/Start.h"
#include "ending/GameEndingScoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/home/MenuDrinkMode.h"
#include "gameplay/home/MenuNormalMode.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/GlassManager.h"
#include "gameplay/ui/MainGameBackButton.h"
#include "gameplay/ui/SetActiveTable.h"
#include "gameplay/ui/ShowResetButton.h"
#include "gameplay/ui/UIManager.h"
#include "gameplay/ui/WaterValve.h"
#include "gameplay/ui/screenshot.h"

namespace content {

using engine::GameObject;
using engine::Ref;

namespace {

/// Shows its object only while the single valve is in use: the per-liquid valves of a recipe
/// need no liquid switch.
class FollowActive : public engine::Component {
public:
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> followers;

protected:
    void Update() override {
        const bool shown = target && target->activeSelf();
        for (auto& follower : followers) {
            if (follower && follower->activeSelf() != shown) follower->SetActive(shown);
        }
    }
};

/// The recipe menus belong to the persistent menu manager: left open they would stay over the
/// level, drawn under its interface and taking every touch that misses it.
class CloseHomeMenus : public engine::Component {
protected:
    void Start() override {
        gameplay::home::MenuNormalMode::Hide();
        gameplay::home::MenuDrinkMode::Hide();
    }
};

template <class F>
void OnClick(const Ref<engine::Button>& button, F&& action) {
    if (button) button->onClick += std::forward<F>(action);
}

Ref<gameplay::UIManager> BuildUIManager(const GamePlayInterface& ui) {
    GameObject& object = GameObject::Create("UIManager");
    object.SetActive(false);
    auto manager = object.AddComponent<gameplay::UIManager>();
    manager->componentList =
        Ref<engine::RectTransform>(ui.toppings.panel->GetComponent<engine::RectTransform>());
    manager->glassList =
        Ref<engine::RectTransform>(ui.glasses.panel->GetComponent<engine::RectTransform>());
    manager->strawList =
        Ref<engine::RectTransform>(ui.straws.panel->GetComponent<engine::RectTransform>());
    manager->hideBtn = Ref<GameObject>(ui.hide->gameObject());
    manager->unlockPanel = ui.unlockPanel;
    manager->canvasGroup = ui.group;
    // The tasks fill their own lists, so the shared containers stay unset.
    manager->IngredientButton = ui.itemButton;
    object.SetActive(true);
    return manager;
}

/// Built inactive and woken last: its creation counts the play and its first frame sets the
/// recipe up, both with every reference in place.
GameObject& BuildGameManager(const GamePlayWorld& world, const GamePlayInterface& ui,
                             const Ref<gameplay::UIManager>& uiManager) {
    GameObject& object = GameObject::Create("GameManager");
    object.SetActive(false);
    auto game = object.AddComponent<gameplay::GameManager>();
    game->waterSpawner = world.spawners;
    game->uiManager = uiManager;
    game->itemSpawnPos = world.itemSpawnPos;
    game->strawSpawnPos = world.strawSpawnPos;
    game->glassManager = world.glassManager;
    game->ButtonValveWater = ui.valve;
    game->ButtonValveParent = ui.valveParent;
    object.AddComponent<gameplay::screenshot>();

    Ref<gameplay::GameManager> self = game;
    OnClick(ui.restart, [self] {
        if (self) self->Restart();
    });
    OnClick(ui.previousLiquid, [self] {
        if (self) self->LeftWater();
    });
    OnClick(ui.nextLiquid, [self] {
        if (self) self->RightWater();
    });
    OnClick(ui.hide, [uiManager] {
        if (uiManager) uiManager->OnClickHideUI();
    });
    auto follow = object.AddComponent<FollowActive>();
    follow->target = Ref<GameObject>(ui.valve->gameObject());
    follow->followers = {Ref<GameObject>(ui.previousLiquid->gameObject()),
                         Ref<GameObject>(ui.nextLiquid->gameObject())};
    return object;
}

void BuildSceneHelpers(const GamePlayWorld& world, const GamePlayInterface& ui,
                       const GamePlaySettings& settings) {
    ui.back->gameObject().AddComponent<gameplay::MainGameBackButton>();

    GameObject& reset = GameObject::Create("ShowResetButton");
    reset.SetActive(false);
    auto resetButton = reset.AddComponent<gameplay::ShowResetButton>();
    resetButton->ResetParent = ui.resetParent;
    resetButton->ResetButton = ui.resetButton;
    reset.SetActive(true);

    GameObject& table = GameObject::Create("SetActiveTable");
    table.SetActive(false);
    table.AddComponent<gameplay::SetActiveTable>()->Table = world.table;
    table.SetActive(true);

    GameObject::Create("CloseHomeMenus").AddComponent<CloseHomeMenus>();
    GameObject::Create("GameEndingScoreManager").AddComponent<ending::GameEndingScoreManager>();
    GameObject::Create("LevelStateHash").AddComponent<level::LevelStateHash>();

    GameObject& tilt = GameObject::Create("GlassTilt");
    tilt.SetActive(false);
    tilt.AddComponent<level::GlassTilt>()->glass =
        Ref<engine::Transform>(world.glassManager->transform());
    tilt.SetActive(settings.desktopTilt);
}

}  // namespace

void BuildGamePlay(const GamePlaySettings& settings) {
    EnsurePersistentServices();
    GamePlayWorld world = BuildGamePlayWorld(settings);
    GamePlayInterface ui = BuildGamePlayInterface();
    Ref<gameplay::UIManager> uiManager = BuildUIManager(ui);
    GameObject& game = BuildGameManager(world, ui, uiManager);
    BuildSceneHelpers(world, ui, settings);
    BuildGamePlayTasks(world, ui);
    game.SetActive(true);
    engine::Log::Info(
        "GamePlay: pick a glass, hold the valves to pour, add toppings and a straw, then drag "
        "the glass sideways (or hold an arrow key) to drink it");
}

void RegisterGamePlay() {
    if (engine::SceneRegistry::Find(kGamePlayScene)) return;
    engine::SceneRegistry::Register({kGamePlayScene, "content/scenes/GamePlay", kGamePlayBuildIndex,
                                     [](engine::Scene&) { BuildGamePlay(); }});
}

}  // namespace content
