/*
 * Assembles the title screen in code. BuildHome readies the shared services and pictures, creates
 * one canvas root, adds the scenery from back to front, then the mode buttons, and finally the
 * components that put the screen on the menu stack and receive those buttons. The small components
 * above it run on their own each frame and share no state: three animate an object and one mirrors
 * a toggle. RegisterHome only ties the builder to the scene's name.
 */
#include "content/scenes/Home.h"

#include <cmath>

#include "content/pictures/ItemIcons.h"
#include "content/pictures/Pictures.h"
#include "content/pictures/UiKit.h"
#include "content/scenes/Start.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Toggle.h"
#include "gameplay/ManagerGameDontDestroy.h"
#include "gameplay/home/ManagerHome.h"
#include "gameplay/home/MenuHome.h"
#include "presentation/menus/Menu.h"
#include "presentation/sound/ToggleMusic.h"
#include "presentation/sound/ToggleSound.h"
#include "presentation/sound/ToggleStatusUI.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
namespace palette = ui::palette;

namespace {

/// Turns its object steadily, in real time.
class Spin : public engine::Component {
public:
    float degreesPerSecond = 6;

protected:
    void Update() override {
        // The angle grows without limit and only the value handed to the transform is wrapped. At
        // the default 6 degrees per second a full turn takes 60 seconds.
        angle_ += degreesPerSecond * engine::Time::unscaledDeltaTime();
        transform().SetLocalEulerAngles({0, 0, std::fmod(angle_, 360.0f)});
    }

private:
    float angle_ = 0;
};

/// A gentle breathing scale, so the title looks alive.
class Bob : public engine::Component {
public:
    float amount = 0.03f;
    float period = 2.4f;

protected:
    void Update() override {
        phase_ += engine::Time::unscaledDeltaTime();
        // One full sine wave per period: with the defaults the scale peaks at 1.03 after 0.6 s and
        // bottoms out at 0.97 after 1.8 s. The period must not be zero. The result replaces the
        // object's local scale, so a scale set elsewhere would be lost.
        float s = 1 + amount * std::sin(phase_ * 6.2831853f / period);
        transform().SetLocalScale({s, s, 1});
    }

private:
    float phase_ = 0;
};

/// A bubble rising through the backdrop, back at the bottom when it leaves the top.
class Rise : public engine::Component {
public:
    float speed = 60;
    float bottom = -1100;
    float top = 1100;

protected:
    void Update() override {
        auto* rect = GetComponent<engine::RectTransform>();
        if (rect == nullptr) return;
        Vector2 p = rect->anchoredPosition();
        p.y += speed * engine::Time::unscaledDeltaTime();
        // The bubble restarts exactly at the bottom, whatever its overshoot. With the default
        // limits the climb is 2200 units, so a speed of 55 takes 40 seconds.
        if (p.y > top) p.y = bottom;
        rect->SetAnchoredPosition(p);
    }
};

/// The home screen as the bottom of the menu stack: pop-ups then open above a menu, which is
/// what lets the back key reach them.
class HomeScreen : public presentation::menus::Menu<HomeScreen> {
protected:
    void Start() override {
        if (auto* manager = presentation::menus::MenuManager::Instance()) {
            manager->OpenMenu(*this);
        }
    }
};

/// Shows its target while the toggle is off: the slash across a muted icon.
class ShowWhenOff : public engine::Component {
public:
    Ref<engine::Toggle> toggle;
    Ref<GameObject> target;

protected:
    void Update() override {
        // Polled every frame, so the target follows the toggle however its state was changed.
        // SoundSwitch puts this component on the switch and not on the slash, so hiding the slash
        // does not switch off its own watcher.
        if (toggle && target) target->SetActive(!toggle->isOn());
    }
};

// Starting heights run from -900 to 1000, inside the limits of Rise, and the speeds differ, so the
// bubbles do not climb or wrap around in step. The largest is the slowest and the smallest the
// fastest.
void Bubbles(GameObject& parent) {
    struct B {
        float x, y, size, speed;
    };
    const B bubbles[] = {{-430, -700, 90, 55}, {-250, 300, 50, 80}, {380, -200, 120, 40},
                         {460, 650, 60, 70},   {-470, 850, 70, 50}, {150, -900, 80, 65},
                         {-120, -350, 40, 90}, {300, 1000, 100, 45}};
    int i = 0;
    for (const B& b : bubbles) {
        auto& rect = ui::Box("Bubble " + std::to_string(i++), parent, {0.5f, 0.5f}, {b.x, b.y},
                             {b.size, b.size});
        // Decoration must not catch presses meant for the buttons.
        ui::Picture(rect, pictures::kGlow, {1, 1, 1, 0.55f}).raycastTarget = false;
        rect.gameObject().AddComponent<Rise>()->speed = b.speed;
    }
}

/// A round switch with an icon; muted, the icon dims under a pink slash.
template <class Switch>
void SoundSwitch(const std::string& name, GameObject& parent, Vector2 position,
                 const std::string& icon) {
    auto& rect = ui::Box(name, parent, {1, 1}, position, {150, 150});
    GameObject& object = rect.gameObject();
    object.SetActive(false);  // wired before it wakes
    engine::Image& face = ui::Picture(rect, pictures::kButton, palette::kCream);
    auto toggle = object.AddComponent<engine::Toggle>();
    toggle->targetGraphic = &face;
    // The icon is drawn twice in the same place: a faint copy that stays, and a full one on top
    // that belongs to the toggle as its graphic. When the toggle hides the full copy, the faint
    // one is what remains.
    auto& dim = ui::Box("Muted", object, {0.5f, 0.5f}, {0, 8}, {84, 84});
    ui::IconImage(dim, icon).color = {1, 1, 1, 0.35f};
    auto& on = ui::Box("Icon", object, {0.5f, 0.5f}, {0, 8}, {84, 84});
    toggle->graphic = &ui::IconImage(on, icon);
    auto& slash = ui::Box("Slash", object, {0.5f, 0.5f}, {0, 8}, {110, 16});
    slash.transform().SetLocalEulerAngles({0, 0, 45});
    ui::Picture(slash, pictures::kPill, palette::kPink).raycastTarget = false;
    auto watcher = object.AddComponent<ShowWhenOff>();
    watcher->toggle = toggle;
    watcher->target = Ref<GameObject>(slash.gameObject());
    auto status = object.AddComponent<presentation::sound::ToggleStatusUI>();
    status->toggle = toggle;
    // The type parameter is what tells the music switch from the sound switch; it needs a
    // toggleSound member that accepts the status component.
    object.AddComponent<Switch>()->toggleSound = status;
    object.SetActive(true);
}

}  // namespace

void BuildHome() {
    EnsurePersistentServices();
    // The pictures below are requested by name, so they are registered before the first one is
    // used.
    RegisterPictures();
    GameObject::Create("ManagerHome").AddComponent<gameplay::home::ManagerHome>();

    GameObject& root = GameObject::Create("MenuHome");
    ui::ScreenCanvas(root);
    ui::Picture(ui::Cover("Backdrop", root), pictures::kBackdrop);
    auto& rays = ui::Box("Rays", root, {0.5f, 0.5f}, {0, 470}, {1600, 1600});
    ui::Picture(rays, pictures::kRays, {1, 1, 1, 0.9f}).raycastTarget = false;
    rays.gameObject().AddComponent<Spin>();
    Bubbles(root);
    auto& logo = ui::Box("Logo", root, {0.5f, 0.5f}, {0, 450}, {900, 558});
    engine::Image& logoImage = ui::Picture(logo, pictures::kLogo);
    logoImage.preserveAspect = true;
    logoImage.raycastTarget = false;
    logo.gameObject().AddComponent<Bob>();

    auto& tagline = ui::Box("Tagline", root, {0.5f, 0.5f}, {0, 150}, {1000, 80});
    ui::Label(tagline, "Mix it, sip it, see what happens!", 50, Color::white(),
              engine::TextAnchor::MiddleCenter, true, true);

    // Button centres are 220 apart and each is 190 high, which leaves a gap of 30. A change to the
    // height has to be matched in the four positions.
    const Vector2 size{820, 190};
    auto& normal = ui::CandyButton("Normal", root, {0.5f, 0.5f}, {0, -30}, size, palette::kGreen,
                                   "Normal Mode", "normal", 66);
    auto& drink = ui::CandyButton("Drink", root, {0.5f, 0.5f}, {0, -250}, size, palette::kBlue,
                                  "Drink Mode", "drink", 66);
    auto& buffet = ui::CandyButton("Buffet", root, {0.5f, 0.5f}, {0, -470}, size, palette::kOrange,
                                   "Buffet", "buffet", 66);
    // This mode goes by two names: the label says Troll, while the icon key and the menu's field
    // say redar.
    auto& troll = ui::CandyButton("Troll", root, {0.5f, 0.5f}, {0, -690}, size, palette::kPurple,
                                  "Troll Mode", "redar", 66);

    root.AddComponent<HomeScreen>();
    auto menu = root.AddComponent<gameplay::home::MenuHome>();
    // The references arrive after AddComponent has returned, so nothing the menu does while being
    // added can rely on them.
    menu->ButtonNormalMode = Ref<engine::Button>(normal);
    menu->ButtonDrinkMode = Ref<engine::Button>(drink);
    menu->ButtonBuffetMode = Ref<engine::Button>(buffet);
    menu->ButtonRedarMode = Ref<engine::Button>(troll);

    // Both switches hang from the top right corner, 180 apart; at 150 wide they leave 30 between
    // them.
    SoundSwitch<presentation::sound::ToggleMusic>("Music", root, {-230, -50}, "music");
    SoundSwitch<presentation::sound::ToggleSound>("Sound", root, {-50, -50}, "sound");

    auto& version = ui::Box("Version", root, {0.5f, 0}, {0, 60}, {600, 50});
    ui::Label(version, "v1.0", 34, {1, 1, 1, 0.8f}, engine::TextAnchor::MiddleCenter, false);
}

void RegisterHome() {
    // Registering creates no objects: BuildHome runs when the callback is invoked. It ignores the
    // scene argument.
    engine::SceneRegistry::Register(
        {kHomeScene, "content/scenes/Home", 1, [](engine::Scene&) { BuildHome(); }});
}

}  // namespace content
