/*
 * Assembles a playable level from its parts and leaves it asleep. BuildGamePlayLevel makes the
 * world and the interface first, then the UI manager that points into the interface, then the game
 * manager that points into both, and last the small helper objects. The result is a set of
 * references, through which the caller adds its tasks and finally calls Wake. Components that need
 * references get them while their object is inactive, so being switched on finds the fields
 * filled.
 */
#include "content/scenes/GamePlayLevel.h"

#include "content/level/GlassTilt.h"
#include "content/level/LevelStateHash.h"
#include "content/scenes/GamePlay.h"
#include "content/scenes/Start.h"
#include "ending/GameEndingScoreManager.h"
#include "engine/core/GameObject.h"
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
    // Polls the target instead of being told of changes, and runs from an object other than the
    // followers, so it can bring them back after hiding them. An empty target counts as hidden.
    void Update() override {
        // In the hierarchy: the valve goes when its row is hidden for another view.
        const bool shown = target && target->activeInHierarchy();
        for (auto& follower : followers) {
            // Comparing first keeps SetActive for real changes; an empty follower is passed over.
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

// Adds to the handlers the button already has, so wiring the same action twice would run it twice
// per click. An empty button is skipped.
template <class F>
void OnClick(const Ref<engine::Button>& button, F&& action) {
    if (button) button->onClick += std::forward<F>(action);
}

// The three panels and the hide button must exist, since their objects are read directly. The hide
// button's click is wired in BuildGameManager, not here.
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

    // The handlers keep a Ref and test it at click time, because the buttons are separate objects
    // from the manager they call.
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
    // Sits on the manager's own object, so the two arrows start following the valve with Wake and
    // not before. The valve and both arrow buttons must exist here.
    auto follow = object.AddComponent<FollowActive>();
    follow->target = Ref<GameObject>(ui.valve->gameObject());
    follow->followers = {Ref<GameObject>(ui.previousLiquid->gameObject()),
                         Ref<GameObject>(ui.nextLiquid->gameObject())};
    return object;
}

void BuildSceneHelpers(const GamePlayWorld& world, const GamePlayInterface& ui,
                       const GamePlaySettings& settings, bool newGlass) {
    ui.back->gameObject().AddComponent<gameplay::MainGameBackButton>();

    GameObject& reset = GameObject::Create("ShowResetButton");
    reset.SetActive(false);
    auto resetButton = reset.AddComponent<gameplay::ShowResetButton>();
    resetButton->ResetParent = ui.resetParent;
    // With newGlass false the field stays unset and the click is left to the scene's own task;
    // ResetParent is given in both cases.
    if (newGlass) resetButton->ResetButton = ui.resetButton;
    reset.SetActive(true);

    GameObject& table = GameObject::Create("SetActiveTable");
    table.SetActive(false);
    table.AddComponent<gameplay::SetActiveTable>()->Table = world.table;
    table.SetActive(true);

    GameObject::Create("CloseHomeMenus").AddComponent<CloseHomeMenus>();
    GameObject::Create("GameEndingScoreManager").AddComponent<ending::GameEndingScoreManager>();
    GameObject::Create("LevelStateHash").AddComponent<level::LevelStateHash>();

    GameObject& tilt = GameObject::Create("GlassTilt");
    // The object is made either way but stays inactive when desktopTilt is false. It gets the
    // transform of the glass slot, which the world has already built.
    tilt.SetActive(false);
    tilt.AddComponent<level::GlassTilt>()->glass =
        Ref<engine::Transform>(world.glassManager->transform());
    tilt.SetActive(settings.desktopTilt);
}

}  // namespace

// LevelTaskList keeps references to the world and interface it is given, so the returned struct
// must stay alive while the tasks are being built from it.
GamePlayLevel BuildGamePlayLevel(const GamePlaySettings& settings, bool newGlass) {
    EnsurePersistentServices();
    GamePlayLevel level;
    level.world = BuildGamePlayWorld(settings);
    level.ui = BuildGamePlayInterface();
    level.uiManager = BuildUIManager(level.ui);
    level.game = Ref<GameObject>(BuildGameManager(level.world, level.ui, level.uiManager));
    BuildSceneHelpers(level.world, level.ui, settings, newGlass);
    return level;
}

// Does nothing when there is no game object. It can be const because it switches the object
// referred to and changes no field.
void GamePlayLevel::Wake() const {
    if (game) game->SetActive(true);
}

}  // namespace content
