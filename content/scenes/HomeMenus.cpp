/*
 * Registers three templates for the home menus: two scrolling recipe lists that share one builder,
 * and a full-screen fade. RegisterHomeMenus copies the recipes and registers their icons first;
 * the builders run later, each filling the root object it is given. Pressing a recipe row first
 * shows the fade through RecipeFade, then reaches the row's own RecipeUiItem. PopIn animates the
 * list panel on its own.
 */
#include "content/scenes/HomeMenus.h"

#include <memory>
#include <string>
#include <vector>

#include "content/catalogue/CatalogueData.h"
#include "content/pictures/ItemIcons.h"
#include "content/pictures/Pictures.h"
#include "content/pictures/UiKit.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "gameplay/ManagerGameDontDestroy.h"
#include "gameplay/home/MenuDrinkMode.h"
#include "gameplay/home/MenuFadeOut.h"
#include "gameplay/home/MenuNormalMode.h"
#include "gameplay/home/RecipeUiItem.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Ref;
namespace palette = ui::palette;

namespace {

/// The panel pops in, slightly overshooting, each time its menu opens.
class PopIn : public engine::Component {
public:
    float seconds = 0.22f;

protected:
    // Resetting the clock here replays the animation when a menu is enabled again, not just the
    // first time.
    void OnEnable() override { elapsed_ = 0; }
    void Update() override {
        // Once finished, the scale is left alone. This also covers a duration of zero, which
        // returns here before the division below.
        if (elapsed_ >= seconds) return;
        elapsed_ += engine::Time::unscaledDeltaTime();
        float t = std::min(elapsed_ / seconds, 1.0f);
        // Out-back easing.
        float c = 1.70158f;
        float u = t - 1;
        // At t = 0 the bracket is 0 and the scale 0.85; at t = 0.5 it is about 1.088, giving
        // 1.013, slightly too large; at t = 1 it is exactly 1. Clamping t makes the last step land
        // on full size.
        float s = 0.85f + 0.15f * (1 + (c + 1) * u * u * u + c * u * u);
        transform().SetLocalScale({s, s, 1});
    }

private:
    float elapsed_ = 0;
};

/// Before the recipe's own handler: the screen fades while the loader takes over.
class RecipeFade : public engine::Component {
protected:
    void Start() override {
        auto* button = GetComponent<engine::Button>();
        if (button == nullptr) return;
        // Subscribed in Start and not in OnEnable, so reopening the menu does not add a second
        // handler.
        button->onClick += [] { gameplay::home::MenuFadeOut::Show(); };
    }
};

// The colour is used for the header ribbon and, through RecipeRow, for the chip and play disc of
// each row.
struct MenuLook {
    std::string title;
    Color color;
    std::string icon;
};

void RecipeRow(GameObject& content, const catalogue::RecipeEntry& entry, Color color) {
    auto& row = engine::RectTransform::Create(entry.Key, content);
    // The list does not stretch its children, so the row states its own height.
    row.gameObject().AddComponent<engine::LayoutElement>()->preferredHeight = 170;
    engine::Image& face = ui::Picture(row, pictures::kButton, Color::white());
    auto button = row.gameObject().AddComponent<engine::Button>();
    button->targetGraphic = &face;
    // Its handler must come first: it is added before the item's.
    row.gameObject().AddComponent<RecipeFade>();
    row.gameObject().AddComponent<gameplay::home::RecipeUiItem>()->DrinkRecipe = entry.Recipe;

    auto& chip = ui::Box("Chip", row.gameObject(), {0, 0.5f}, {36, 7}, {124, 124});
    // Three quarters of the way to white: a channel of 0.2 becomes 0.8. The disc ignores the
    // pointer, so a press on it still counts for the row's button.
    ui::Picture(chip, pictures::kCircle, Color::Lerp(color, Color::white(), 0.75f)).raycastTarget =
        false;
    // The key must be spelled as in RegisterHomeMenus, which registers the icon under the same
    // prefix.
    ui::IconImage(ui::Box("Icon", chip.gameObject(), {0.5f, 0.5f}, {0, 0}, {92, 92}),
                  "recipe/" + entry.Key);
    auto& title = ui::Cover("Title", row.gameObject());
    // Equal bottom and top offsets lift the text by 7 without changing its height, in line with
    // the chip and the play disc. The side offsets keep it clear of both.
    title.SetOffsetMin({190, 7});
    title.SetOffsetMax({-150, 7});
    ui::Label(title, entry.Title, 52, palette::kInk, engine::TextAnchor::MiddleLeft, true);
    auto& play = ui::Box("Play", row.gameObject(), {1, 0.5f}, {-90, 7}, {104, 104});
    ui::Picture(play, pictures::kCircle, color).raycastTarget = false;
    auto& arrow = ui::Cover("Arrow", play.gameObject());
    arrow.SetAnchoredPosition({4, 0});
    ui::Label(arrow, "\xE2\x96\xB6", 48, Color::white());
}

// Menu can be any component with a BackButton that accepts a button reference; the rest of the
// layout does not depend on it.
template <class Menu>
void BuildRecipeMenu(GameObject& root, const MenuLook& look,
                     const std::vector<catalogue::RecipeEntry>& recipes) {
    ui::ScreenCanvas(root);
    auto menu = root.AddComponent<Menu>();
    ui::Tint(ui::Cover("Shade", root), palette::kShade);

    auto& panel = ui::Box("Panel", root, {0.5f, 0.5f}, {0, -60}, {980, 1580});
    panel.gameObject().AddComponent<PopIn>();
    ui::Picture(panel, pictures::kPanel, palette::kCream);

    auto& ribbon = ui::Box("Header", panel.gameObject(), {0.5f, 1}, {0, 60}, {780, 170});
    ui::Picture(ribbon, pictures::kButton, look.color).raycastTarget = false;
    auto& ribbonText = ui::Cover("Title", ribbon.gameObject());
    ribbonText.SetOffsetMin({0, 7});
    ribbonText.SetOffsetMax({0, 7});
    ui::Label(ribbonText, look.title, 72, Color::white(), engine::TextAnchor::MiddleCenter, true,
              true);
    auto& back = ui::CandyButton("Back", panel.gameObject(), {1, 1}, {40, 70}, {130, 130},
                                 palette::kPink, "X", {}, 64);
    menu->BackButton = Ref<engine::Button>(back);

    auto& subtitle = ui::Box("Subtitle", panel.gameObject(), {0.5f, 1}, {0, -140}, {900, 70});
    ui::Label(subtitle, "Pick a recipe and start mixing!", 44, palette::kInk,
              engine::TextAnchor::MiddleCenter, false);

    auto& view = ui::Cover("List", panel.gameObject());
    // The margins leave a 900 by 1320 window in the 980 by 1580 panel, with the larger gap at the
    // top for the subtitle. Six rows take 6 * 170 + 5 * 18 = 1110 plus padding and fit; seven take
    // 1298 plus padding and have to scroll.
    view.SetOffsetMin({40, 40});
    view.SetOffsetMax({-40, -220});
    ui::Picture(view, pictures::kPanel, Color{0.98f, 0.91f, 0.88f, 1});
    view.gameObject().AddComponent<engine::RectMask2D>();
    auto scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    auto& content = engine::RectTransform::Create("Content", view);
    // Stretched along the view's top edge with the pivot there too, so the content takes the
    // view's width and grows downwards from the first recipe. Its height comes from the fitter
    // below.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto layout = content.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout->padding = {28, 28, 30, 30};
    layout->spacing = 18;
    layout->childForceExpandHeight = false;
    content.gameObject().AddComponent<engine::ContentSizeFitter>()->verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = Ref<engine::RectTransform>(content);
    for (const auto& entry : recipes) RecipeRow(content.gameObject(), entry, look.color);
}

std::shared_ptr<const engine::AnimatorController> FadeController() {
    auto clip = std::make_shared<engine::AnimationClip>("Fade", 0.9f);
    // Opaque from 0.3 s to 0.55 s, clear again at 0.9 s. The first event fires just as the screen
    // is fully covered, the second when the cover has gone. Event names are plain strings, so the
    // compiler does not catch a mismatch with their handlers.
    clip->SetCurve("", "opacity", {{0, 0}, {0.3f, 1}, {0.55f, 1}, {0.9f, 0}});
    clip->AddEvent(0.3f, "OnFadeInComplete");
    clip->AddEvent(0.9f, "OnFadeOutComplete");
    auto controller = std::make_shared<engine::AnimatorController>("MenuFadeOut");
    controller->AddState("Fade", clip);
    controller->SetDefaultState("Fade");
    return controller;
}

void BuildFade(GameObject& root) {
    ui::ScreenCanvas(root);
    root.AddComponent<gameplay::home::MenuFadeOut>();
    // Starts clear, matching the curve's first key, so the cover does not flash before the
    // animation begins.
    root.AddComponent<engine::CanvasGroup>()->alpha = 0;
    ui::Tint(ui::Cover("Cover", root), Color{1.0f, 0.93f, 0.96f, 1});
    auto animator = root.AddComponent<engine::Animator>();
    // The fade keeps running even when game time is slowed or stopped.
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    animator->SetController(FadeController());
}

}  // namespace

void RegisterHomeMenus(const catalogue::CatalogueData* data) {
    RegisterPictures();
    // The templates keep their own copy of the lists: they outlive nothing they point to.
    using Recipes = std::vector<catalogue::RecipeEntry>;
    // A null catalogue gives empty lists, and the menus still open. Each builder holds a shared
    // pointer to its list, so the catalogue need not outlive this call.
    auto normal = std::make_shared<const Recipes>(data ? data->NormalRecipes : Recipes{});
    auto drink = std::make_shared<const Recipes>(data ? data->DrinkRecipes : Recipes{});
    for (const auto* list : {normal.get(), drink.get()}) {
        for (const auto& entry : *list) RegisterIcon("recipe/" + entry.Key, entry.Icon);
    }
    engine::Assets::RegisterTemplate(kNormalMenuTemplate, [normal](GameObject& root) {
        BuildRecipeMenu<gameplay::home::MenuNormalMode>(
            root, {"Classic Drinks", palette::kGreen, "normal"}, *normal);
    });
    engine::Assets::RegisterTemplate(kDrinkMenuTemplate, [drink](GameObject& root) {
        BuildRecipeMenu<gameplay::home::MenuDrinkMode>(
            root, {"Drink Mixer", palette::kBlue, "drink"}, *drink);
    });
    engine::Assets::RegisterTemplate(kFadeTemplate, BuildFade);
}

}  // namespace content
