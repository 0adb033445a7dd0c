/*
 * Provides the shared fixture and helpers for the level tests. LevelTest::SetUp prepares the
 * screen, input, sound, services and item catalogue and registers the scenes; the level itself
 * does not exist until a test calls Launch with a recipe, which loads "GamePlay" and so runs
 * BuildLevel. From then on Press and Release send pointer events to the valves, and the helpers
 * AdPlaces, AnalyticsEvents and EventCounter show what the level reported. The listening helpers
 * see only what happens after they are created, so they go before Launch.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "ads/GameServicesController.h"
#include "core/EventManager.h"
#include "core/HLog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "gameplay/GameEvents.h"
#include "gameplay/ManagerGameDontDestroy.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/GlassManager.h"
#include "gameplay/ui/IngredientButton.h"
#include "gameplay/ui/TouchButton.h"
#include "gameplay/ui/UIManager.h"
#include "gameplay/ui/WaterValve.h"
#include "liquid/Hydrell_Spawner.h"
#include "liquid/ParticleTemplate.h"
#include "presentation/sound/GameSounds.h"
#include "services/GameAnalyticsController.h"
#include "services/ServiceRecorder.h"
#include "tests/presentation/sound/SoundTestSupport.h"

namespace gameplay::leveltest {

using engine::GameObject;
using engine::Ref;

/// Counts the analytics events of one name that the facade handled, whatever its back-end does
/// with them: each one leaves a line of the studio logger naming it.
class AnalyticsEvents {
public:
    AnalyticsEvents() {
        core::HLog::SetObserver(
            [this](std::string_view, const std::string& message) { lines_.push_back(message); });
    }
    // The observer holds a pointer to this object and must be gone before the object is. Copying
    // is forbidden for the same reason: a copy would not be the one observed, yet its destructor
    // would remove the observer.
    ~AnalyticsEvents() { core::HLog::SetObserver({}); }
    AnalyticsEvents(const AnalyticsEvents&) = delete;
    AnalyticsEvents& operator=(const AnalyticsEvents&) = delete;

    int Count(const std::string& name) const {
        // Matches the name as a whole word: "level_start" is found in "event level_start sent" but
        // not in "level_start_2". The name goes into the pattern as it is, so it should consist of
        // letters, digits and underscores.
        std::regex word("(^|[^A-Za-z0-9_])" + name + "($|[^A-Za-z0-9_])");
        int n = 0;
        // A line counts once, even if it names the event several times.
        for (const auto& line : lines_) n += std::regex_search(line, word) ? 1 : 0;
        return n;
    }

private:
    core::HLog::Observer previous_;
    std::vector<std::string> lines_;
};

/// The places of the ad requests of one kind, in order (ads must be enabled to reach the sink).
inline std::vector<std::string> AdPlaces(const std::string& call) {
    std::vector<std::string> places;
    for (const auto& c :
         services::ServiceRecorder::Current()->Calls(services::ServiceRecorder::Ads)) {
        if (c.name != call) continue;
        const auto* place = c.Find("place");
        // A missing place becomes an empty string, so the list still has one entry per request.
        places.push_back(place != nullptr ? std::get<std::string>(*place) : "");
    }
    return places;
}

/// The item buttons of a list, in order.
inline std::vector<IngredientButton*> Buttons(engine::RectTransform& list) {
    std::vector<IngredientButton*> out;
    for (int i = 0; i < list.transform().childCount(); ++i) {
        // Children without an IngredientButton are skipped, so an index in the result may differ
        // from the child index.
        if (auto* b = list.transform().GetChild(i).gameObject().GetComponent<IngredientButton>())
            out.push_back(b);
    }
    return out;
}

/// Counts the payloads of one event type raised while it lives.
template <class T>
struct EventCounter {
    // The listener captures `this`, so the counter has to stay where it was built; a copy would
    // keep the old payloads but receive no new ones.
    EventCounter() {
        core::EventManager::Instance().AddListener<T>(
            core::EventDelegate<T>(this, "count", [this](const T& e) { seen.push_back(e); }), true);
    }
    std::vector<T> seen;
};

/// A gameplay scene in miniature, loaded as "GamePlay" (build index 2) over persistent services:
/// a 400 x 800 screen, an orthographic main camera showing x in [-2.5, 2.5], y in [-5, 5], three
/// liquid spawners ("cola", "milk", "juice"), a valve template in a horizontal row, spawn points,
/// the glass slot and the item lists.
class LevelTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 800;

    void SetUp() override {
        // The valve positions and the camera's view both depend on this size, so it is set before
        // any scene is built.
        engine::Screen::SetSize(kWidth, kHeight);
        input = &engine::InputSystem::Install();
        engine::UiSystem::Install();
        engine::SceneRegistry::Register({"Home", "Home", 1, [](engine::Scene&) {}});
        // Only registers the builder. BuildLevel runs at each load, and a restart therefore
        // produces a fresh set of scene objects.
        engine::SceneRegistry::Register(
            {"GamePlay", "GamePlay", 2, [this](engine::Scene&) { BuildLevel(); }});
        sound = std::make_unique<presentation::sound::testing::SoundScene>(rt, false);
        for (auto key : {presentation::sound::GameSounds::DrinkComplete,
                         presentation::sound::GameSounds::WaterDrop}) {
            sound->manager->gameSoundDataGroup->sounds.push_back(
                presentation::sound::testing::Tone(std::string(key), 500, 0.2));
        }
        // Runs after the tones have been added, so the group is set up with them in it.
        sound->manager->gameSoundDataGroup->InitSoundGroup();
        ads = rt.Create("Ads").AddComponent<ads::GameServicesController>().Get();
        analytics = rt.Create("Analytics").AddComponent<services::GameAnalyticsController>().Get();
        LaunchCatalogue();
    }

    // Makes a catalogue item as an asset object of the runtime, outside any scene. The key is not
    // set on the component; the object's name carries it, and that is how liquids find their
    // spawners.
    Ingredient& Item(const std::string& key, IngredientType type, bool atStart) {
        GameObject& o = rt.runtime().CreateAssetObject(key);
        auto& i = *o.AddComponent<Ingredient>();
        i.IngredientType = type;
        i.UnlockAtStart = atStart;
        i.Icon = "\xF0\x9F\xA7\x8A";
        return i;
    }

    void LaunchCatalogue() {
        GameObject& o = rt.Create("ManagerGame");
        // Inactive until the three lists are filled, so the component first becomes active with
        // its whole catalogue.
        o.SetActive(false);
        game = o.AddComponent<ManagerGameDontDestroy>().Get();
        game->ComponentList = {Ref<Ingredient>(ice), Ref<Ingredient>(cherry),
                               Ref<Ingredient>(mint)};
        game->glassList = {Ref<Ingredient>(mug), Ref<Ingredient>(flute), Ref<Ingredient>(tall)};
        game->StrawList = {Ref<Ingredient>(straw)};
        o.SetActive(true);
        rt.frame();
    }

    // Builds a recipe from catalogue items. A null glass leaves the recipe without one of its own,
    // and UseWater makes the level pour its liquids by itself at the start.
    std::shared_ptr<DrinkRecipe> Recipe(std::vector<Ingredient*> liquids,
                                        std::vector<Ingredient*> toppings = {},
                                        Ingredient* glass = nullptr, bool useWater = false) {
        auto recipe = std::make_shared<DrinkRecipe>();
        for (auto* l : liquids) recipe->Water.emplace_back(l);
        for (auto* t : toppings) recipe->Toppings.emplace_back(t);
        recipe->Glass = Ref<Ingredient>(glass);
        recipe->UseWater = useWater;
        return recipe;
    }

    /// Selects the recipe and loads the level; returns once the controller has started.
    void Launch(std::shared_ptr<DrinkRecipe> recipe) {
        // The recipe reaches the level through the persistent game object, so it has to be in
        // place before the load. Null is allowed and gives a level without a recipe.
        game->SelectedDrinkRecipe = std::move(recipe);
        engine::SceneManager::LoadScene("GamePlay");
        rt.frame();
        rt.frame();
    }

    liquid::Hydrell_Spawner& Spawner(const std::string& key, float x) {
        // Named after its liquid, because valves and spawners are matched by key.
        GameObject& o = GameObject::Create(key);
        o.transform().SetPosition({x, 3, 0});
        auto& s = *o.AddComponent<liquid::Hydrell_Spawner>();
        s.DropObject = &liquid::ParticleTemplate();
        s.SimulateOnAwake = false;
        // Short, so that poured liquid is soon gone. A test that needs it to stay sets 0.
        s.LifeTime = 0.5f;
        // Gives each spawner its own red: x = -1 yields 0.4, 0 yields 0.5 and 1 yields 0.6.
        s.FillColor = {0.1f * x + 0.5f, 0.2f, 0.7f, 1};
        o.AddComponent<Ingredient>()->IngredientType = IngredientType::Water;
        return s;
    }

    engine::RectTransform& Rect(const std::string& name, GameObject& parent, engine::Vector2 at,
                                engine::Vector2 size) {
        auto& r = engine::RectTransform::Create(name, parent);
        // `at` is the centre, measured from the parent's lower left corner: {380, 780} with size
        // {30, 30} covers x 365 to 395 and y 765 to 795.
        r.Place({0, 0}, {0.5f, 0.5f}, at, size);
        return r;
    }

    void BuildLevel() {
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0, 0, -10});
        camera = cam.AddComponent<engine::Camera>().Get();
        // Half the visible height: 10 units over 800 pixels make 80 pixels per unit, and the 400
        // pixels of width show 5 units.
        camera->orthographicSize = 5;

        // This order decides which valve belongs to which spawner, and tests refer to the entries
        // by index: 0 cola, 1 milk, 2 juice.
        spawners = {&Spawner("cola", -1), &Spawner("milk", 0), &Spawner("juice", 1)};
        GameObject& items = GameObject::Create("ItemSpawnPos");
        // The depth of 3 makes it visible whether toppings land on the plane z = 0 or at the
        // point's own depth.
        items.transform().SetPosition({0.5f, -2, 3});
        GameObject& straws = GameObject::Create("StrawSpawnPos");
        straws.transform().SetPosition({1, 0, 0});
        GameObject& slot = GameObject::Create("Glass");
        glassManager = slot.AddComponent<GlassManager>().Get();

        GameObject& canvasObject = GameObject::Create("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        group = canvasObject.AddComponent<engine::CanvasGroup>().Get();
        auto& row = Rect("Valves", canvasObject, {200, 600}, {360, 100});
        row.gameObject().AddComponent<engine::HorizontalLayoutGroup>()->childForceExpandWidth =
            true;
        valveParent = &row;
        // The template sits inside the row, so its copies are laid out side by side and the group
        // sets their positions.
        auto& valveRect = Rect("Valve", row.gameObject(), {0, 0}, {80, 80});
        valveRect.gameObject().AddComponent<engine::Image>();
        auto touch = valveRect.gameObject().AddComponent<TouchButton>();
        auto tint = Rect("Tint", valveRect.gameObject(), {0, 0}, {40, 40})
                        .gameObject()
                        .AddComponent<engine::Image>();
        auto valve = valveRect.gameObject().AddComponent<WaterValve>();
        valve->TouchButton = touch;
        valve->Color = tint;
        valveTemplate = valve.Get();
        hideButton = &Rect("Hide", canvasObject, {380, 780}, {30, 30}).gameObject();
        // Creates `ui` and uses `hideButton` and `group`, so it comes after those two and before
        // the controller is wired.
        BuildLists(canvasObject);

        GameObject& root = GameObject::Create("GameManager");
        // Inactive until all references are assigned; the controller must not start on a
        // half-wired level.
        root.SetActive(false);
        manager = root.AddComponent<GameManager>().Get();
        for (auto* s : spawners) manager->waterSpawner.emplace_back(s);
        manager->uiManager = ui;
        manager->itemSpawnPos = Ref<engine::Transform>(items.transform());
        manager->strawSpawnPos = Ref<engine::Transform>(straws.transform());
        manager->glassManager = glassManager;
        manager->ButtonValveWater = valveTemplate;
        manager->ButtonValveParent = valveParent;
        root.SetActive(true);
    }

    void BuildLists(GameObject& canvasObject) {
        GameObject& uiObject = GameObject::Create("UIManager");
        ui = uiObject.AddComponent<UIManager>().Get();
        auto& buttonRect = Rect("ItemButton", canvasObject, {0, 0}, {60, 60});
        buttonRect.gameObject().AddComponent<engine::Image>();
        auto button = buttonRect.gameObject().AddComponent<IngredientButton>();
        button->Button = buttonRect.gameObject().AddComponent<engine::Button>();
        button->AdsIcon =
            Ref<GameObject>(Rect("Ads", buttonRect.gameObject(), {0, 0}, {10, 10}).gameObject());
        button->Icon = Rect("Icon", buttonRect.gameObject(), {0, 0}, {40, 40})
                           .gameObject()
                           .AddComponent<engine::Image>();
        ui->IngredientButton = button;
        // The lists and the parents name the same three rects, so the buttons of a kind are found
        // directly under its list.
        ui->componentList = &Rect("Toppings", canvasObject, {100, 100}, {200, 80});
        ui->glassList = &Rect("Glasses", canvasObject, {100, 200}, {200, 80});
        ui->strawList = &Rect("Straws", canvasObject, {100, 300}, {200, 80});
        ui->ToppingParent = ui->componentList;
        ui->GlassParent = ui->glassList;
        ui->StrawParent = ui->strawList;
        ui->hideBtn = Ref<GameObject>(hideButton);
        ui->canvasGroup = group;
        ui->unlockPanel = Ref<GameObject>(GameObject::Create("UnlockPanel", canvasObject));
    }

    // Throws when k is out of range, which includes any recipe without liquids. Such a level uses
    // valveTemplate's own TouchButton.
    TouchButton& Valve(size_t k) { return *manager->ButtonValveWaters.at(k); }

    /// A press and, unless `hold`, a release on the valve's centre through the pointer.
    void Press(TouchButton& valve) {
        engine::Vector3 p = valve.GetValvePosition();
        // Queuing alone does nothing visible; the frame after it delivers the event. This is
        // always pointer 0, so a second finger has to call the button's handlers directly.
        input->Queue(engine::InputEvent::PointerDown(0, {p.x, p.y}));
        rt.frame();
    }
    void Release(TouchButton& valve) {
        // The position is read again, so the release hits the valve even if the layout has moved
        // it since the press.
        engine::Vector3 p = valve.GetValvePosition();
        input->Queue(engine::InputEvent::PointerUp(0, {p.x, p.y}));
        rt.frame();
    }

    int Voices() { return sound->audio().voiceCount(); }

    // Has to stay the first member: the items below are created through it while the fixture is
    // being constructed, and the sound scene, which uses it, is destroyed before it.
    engine::testing::TestRuntime rt;
    engine::InputSystem* input = nullptr;
    std::unique_ptr<presentation::sound::testing::SoundScene> sound;
    ads::GameServicesController* ads = nullptr;
    services::GameAnalyticsController* analytics = nullptr;
    ManagerGameDontDestroy* game = nullptr;

    // Items exist before SetUp runs, which lets LaunchCatalogue list them. The flag says whether
    // an item is unlocked from the start, so there are locked ones to test as well.
    Ingredient& ice = Item("ice", IngredientType::Topping, true);
    Ingredient& cherry = Item("cherry", IngredientType::Topping, false);
    Ingredient& mint = Item("mint", IngredientType::Topping, true);
    Ingredient& mug = Item("mug", IngredientType::Glass, true);
    Ingredient& flute = Item("flute", IngredientType::Glass, false);
    Ingredient& tall = Item("tall", IngredientType::GlassFullScreen, false);
    Ingredient& straw = Item("straw_red", IngredientType::Straw, true);
    Ingredient& cola = Item("cola", IngredientType::Water, true);
    Ingredient& milk = Item("milk", IngredientType::Water, true);
    Ingredient& juice = Item("juice", IngredientType::Water, true);
    // A liquid that BuildLevel gives no spawner, for the case where a recipe asks for one the
    // level lacks.
    Ingredient& lava = Item("lava", IngredientType::Water, true);

    // From here on the pointers are set by BuildLevel: null or empty before the first Launch, and
    // replaced at each reload, so a copy kept across a restart no longer refers to the current
    // level.
    engine::Camera* camera = nullptr;
    std::vector<liquid::Hydrell_Spawner*> spawners;
    GlassManager* glassManager = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::RectTransform* valveParent = nullptr;
    WaterValve* valveTemplate = nullptr;
    GameObject* hideButton = nullptr;
    UIManager* ui = nullptr;
    GameManager* manager = nullptr;
};

}  // namespace gameplay::leveltest
