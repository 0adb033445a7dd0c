/*
 * Builds the game's persistent objects and starts the first scene load. EnsurePersistentServices
 * works in dependency order: pictures and sounds, the thread dispatcher, vendor services, the game
 * manager with its catalogue, sound, menus, and last the scene loader with its panel. The panel,
 * sound, game and menu objects are created inactive, filled in and then switched on, so they wake
 * with their references set. The catalogue sits in a shared Shell, which BuildGame fills and the
 * menus read. StartLoad then asks the loader for the next scene.
 */
#include "content/scenes/Start.h"

#include <memory>

#include "ads/GameServicesController.h"
#include "content/audio/SynthesizedSounds.h"
#include "content/catalogue/CatalogueData.h"
#include "content/catalogue/CatalogueLoader.h"
#include "content/pictures/Pictures.h"
#include "content/pictures/UiKit.h"
#include "content/scenes/HomeMenus.h"
#include "core/SlicedFilledImage.h"
#include "core/ThreadDispatcher.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Service.h"
#include "gameplay/ManagerGameDontDestroy.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/sound/AudioManager.h"
#include "presentation/sound/SoundManager.h"
#include "services/FirebaseAnalytics.h"
#include "services/FirebaseRemoteConfigProvider.h"
#include "services/GameAnalyticsController.h"
#include "services/GoogleUMPHandler.h"
#include "startup/LoadingPanel.h"
#include "startup/SceneLoaderV2.h"
#include "startup/UIProgressSliceImage.h"

namespace content {

using engine::GameObject;
using engine::Ref;
namespace palette = ui::palette;

namespace {

constexpr int kLoadingOrder = 20000;

// The literals join into one string with a hint per line. The last has no line break, so no empty
// line follows it.
const char* const kHints =
    "Squeezing fresh lemons\n"
    "Counting the ice cubes\n"
    "Polishing the glasses\n"
    "Shaking, not stirring\n"
    "Picking the bendiest straws\n"
    "Waking up the bubbles\n"
    "Tasting the strawberries";

// The pointer is null until BuildGame loads the catalogue.
struct Shell {
    std::unique_ptr<catalogue::CatalogueData> catalogue;
};

Shell& State() {
    return engine::Service<Shell>();
}

/// Starts the first load when the start scene begins.
class StartLoad : public engine::Component {
public:
    StartSettings settings;

protected:
    void Start() override {
        auto* loader = startup::SceneLoaderV2::Instance();
        // BuildStart makes the loader before it adds this component, so null is not the normal
        // case. If it happens, the error is logged and no load begins.
        if (loader == nullptr) {
            engine::Log::Error("Start: no scene loader");
            return;
        }
        startup::SceneLoaderOptions options;
        options.Delay = settings.delay;
        options.Duration = settings.duration;
        loader->LoadScene(settings.next, options);
    }
};

GameObject& Child(const std::string& name, GameObject& parent) {
    return GameObject::Create(name, parent);
}

void BuildLoadingPanel(startup::SceneLoaderV2& loader) {
    GameObject& panelObject = Child("LoadingPanel", loader.gameObject());
    panelObject.SetActive(false);  // wired before it wakes
    auto panel = panelObject.AddComponent<startup::LoadingPanel>();
    ui::ScreenCanvas(panelObject, kLoadingOrder);

    auto& root = ui::Cover("LoadingObj", panelObject);
    // The panel object itself becomes active at the end, while its visible content stays hidden.
    // The panel gets this object as LoadingObj.
    root.gameObject().SetActive(false);
    ui::Picture(ui::Cover("Backdrop", root.gameObject()), pictures::kBackdrop);
    auto& rays = ui::Box("Rays", root.gameObject(), {0.5f, 0.5f}, {0, 380}, {1500, 1500});
    ui::Picture(rays, pictures::kRays, {1, 1, 1, 0.8f});
    auto& logo = ui::Box("Logo", root.gameObject(), {0.5f, 0.5f}, {0, 380}, {900, 558});
    ui::Picture(logo, pictures::kLogo).preserveAspect = true;

    auto& barBack = ui::Box("Bar", root.gameObject(), {0.5f, 0.5f}, {0, -380}, {820, 76});
    ui::Picture(barBack, pictures::kBarBack);
    auto& fill = ui::Cover("Fill", barBack.gameObject());
    fill.Stretch({6, 6, 6, 6});
    // Off until the image has its sprite, direction and zero fill, so the bar doesn't start out
    // full or without a picture.
    fill.gameObject().SetActive(false);
    auto image = fill.gameObject().AddComponent<core::SlicedFilledImage>();
    image->SetSprite(Picture(pictures::kBarFill));
    image->color = palette::kGreen;
    image->SetFillDirection(engine::FillDirection::Right);
    image->SetFillAmount(0);
    auto progress = fill.gameObject().AddComponent<startup::UIProgressSliceImage>();
    fill.gameObject().SetActive(true);

    auto& percent = ui::Box("Percent", root.gameObject(), {0.5f, 0.5f}, {0, -300}, {600, 80});
    engine::Text& percentLabel = ui::Label(percent, "0%", 60, palette::kInk);
    auto& hint = ui::Box("Hint", root.gameObject(), {0.5f, 0.5f}, {0, -480}, {1000, 80});
    engine::Text& hintLabel =
        ui::Label(hint, "", 48, palette::kInk, engine::TextAnchor::MiddleCenter, false);

    panel->SceneLoaderV2 = Ref<startup::SceneLoaderV2>(loader);
    panel->LoadingObj = Ref<GameObject>(root.gameObject());
    panel->ProgressBar = Ref<startup::UIProgress>(progress.Get());
    panel->LabelProgress = Ref<engine::Text>(percentLabel);
    panel->TextLoading = Ref<engine::Text>(hintLabel);
    panel->Logo = Ref<GameObject>(logo.gameObject());
    // The text goes in before the parse call, which takes no argument and so works on what the
    // panel already holds.
    panel->LoadingText = kHints;
    panel->ParseTextLoading();
    panelObject.SetActive(true);
}

void BuildSound() {
    GameObject& soundObject = GameObject::Create("SoundManager");
    soundObject.SetActive(false);
    auto sound = soundObject.AddComponent<presentation::sound::SoundManager>();
    auto music = soundObject.AddComponent<engine::AudioSource>();
    // Without this, switching the object on below would start the source at once.
    music->playOnAwake = false;
    music->loop = true;
    // A second source, because looping is set per source and is meant for the music alone.
    auto effects = soundObject.AddComponent<engine::AudioSource>();
    effects->playOnAwake = false;
    sound->musicSource = music;
    sound->soundSource = effects;
    // Wiring comes before activation, so the manager has its sources and sounds when it wakes.
    WireSoundManager(*sound);
    soundObject.SetActive(true);

    GameObject& audioObject = GameObject::Create("AudioManager");
    audioObject.SetActive(false);
    auto audio = audioObject.AddComponent<presentation::sound::AudioManager>();
    auto pouring = audioObject.AddComponent<engine::AudioSource>();
    auto drinking = audioObject.AddComponent<engine::AudioSource>();
    audio->waterFallSfx = pouring;
    audio->waterDrinkSfx = drinking;
    WireAudioManager(*audio);
    audioObject.SetActive(true);
}

void BuildGame() {
    GameObject& object = GameObject::Create("ManagerGameDontDestroy");
    object.SetActive(false);
    auto game = object.AddComponent<gameplay::ManagerGameDontDestroy>();
    // Stored in the Shell and not in a local, because RegisterHomeMenus is later given a pointer
    // to this same catalogue.
    State().catalogue =
        std::make_unique<catalogue::CatalogueData>(catalogue::CatalogueLoader::Load());
    State().catalogue->FillManager(*game);
    // Despite the field's name these are scene names, not file paths. They must match the
    // registered names, as "Redar" matches kRedarScene.
    game->SceneNormalMode.scenePath = "GamePlay";
    game->SceneBuffetMode.scenePath = "Buffet";
    game->SceneRedarMode.scenePath = "Redar";
    object.SetActive(true);
}

}  // namespace

const catalogue::CatalogueData* ShellCatalogue() {
    // Null has two causes: there is no Shell yet, or its catalogue hasn't been loaded.
    auto* shell = engine::FindService<Shell>();
    return shell != nullptr ? shell->catalogue.get() : nullptr;
}

void EnsurePersistentServices() {
    // The game manager stands for the whole set: once it exists, nothing below is built again. A
    // new service therefore belongs in this same pass.
    if (gameplay::ManagerGameDontDestroy::Instance() != nullptr) return;
    // Pictures and sounds are registered ahead of the builders that ask for them, such as the
    // loading panel with its bar, logo and backdrop.
    RegisterPictures();
    RegisterSynthesizedSounds();
    // Vendor callbacks arrive on worker threads and reach the game through the dispatcher.
    GameObject::Create("ThreadDispatcher").AddComponent<core::ThreadDispatcher>();
    GameObject::Create("FirebaseRemoteConfigProvider")
        .AddComponent<services::FirebaseRemoteConfigProvider>();
    // Analytics starts remote configuration once its dependency check passes.
    GameObject& analytics = GameObject::Create("GameAnalyticsController");
    analytics.AddComponent<services::FirebaseAnalytics>();
    analytics.AddComponent<services::GameAnalyticsController>();
    GameObject::Create("GoogleUMPHandler").AddComponent<services::GoogleUMPHandler>();
    GameObject::Create("GameServicesController").AddComponent<ads::GameServicesController>();
    BuildGame();
    BuildSound();

    // The home menus are templates of the persistent manager, built with the catalogue.
    RegisterHomeMenus(ShellCatalogue());
    GameObject& menus = GameObject::Create("MenuManager");
    menus.SetActive(false);
    auto manager = menus.AddComponent<presentation::menus::MenuManager>();
    // The flag and the templates are set while the object is inactive, so the manager finds both
    // when it wakes.
    manager->isDontDestroyOnLoad = true;
    for (const char* name : {kNormalMenuTemplate, kDrinkMenuTemplate, kFadeTemplate}) {
        manager->AddTemplate(name);
    }
    menus.SetActive(true);

    GameObject& loaderObject = GameObject::Create("SceneLoaderV2");
    auto loader = loaderObject.AddComponent<startup::SceneLoaderV2>();
    // The panel is built as a child of the loader's object, so it lasts as long as the loader
    // does.
    BuildLoadingPanel(*loader);
}

void BuildStart(const StartSettings& settings) {
    EnsurePersistentServices();
    // The settings are assigned after AddComponent returns. That works because StartLoad reads
    // them in Start and not while it is being added.
    GameObject::Create("AutoLoadScene").AddComponent<StartLoad>()->settings = settings;
}

void RegisterStart() {
    // The registered scene uses the defaults of StartSettings; other values need a direct call to
    // BuildStart.
    engine::SceneRegistry::Register(
        {kStartScene, "content/scenes/Start", 0, [](engine::Scene&) { BuildStart(); }});
}

}  // namespace content
