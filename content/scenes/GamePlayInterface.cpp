/*
 * Builds the level's whole screen interface on one canvas and returns the references through which
 * the tasks drive it. The pictures and icons are registered first, ahead of the widgets that name
 * them; the widgets then become children of the canvas root, later ones lying over earlier ones.
 * Item lists, hints, the reset button and the unlock panel are left switched off, so the holder of
 * the returned struct decides when each appears. The valve and the item button are each made once,
 * to be copied for further liquids and items.
 */
#include "content/scenes/GamePlayInterface.h"

#include <iterator>

#include "content/pictures/ItemIcons.h"
#include "content/pictures/Pictures.h"
#include "content/pictures/UiKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "gameplay/ui/IngredientButton.h"
#include "gameplay/ui/TouchButton.h"
#include "gameplay/ui/WaterValve.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Ref;
using engine::Vector2;
namespace palette = ui::palette;

namespace {

// Three valves side by side stay over the narrowest glass, whose inside is 6.4 m wide.
constexpr float kValveSize = 150;
// Three valves get a share of about 173 each, which leaves some 23 between neighbours 150 wide;
// two get 260 each.
constexpr float kValveRowWidth = 520;
constexpr float kItemCell = 168;

// Gives the names used below their emoji, written as UTF-8 escapes so that the encoding of the
// source cannot alter them. It runs on every build of the interface, so the same names are then
// registered again.
void RegisterLevelIcons() {
    RegisterIcon("level/home", "\xF0\x9F\x8F\xA0");     // house
    RegisterIcon("level/restart", "\xF0\x9F\x94\x84");  // arrows in a circle
    RegisterIcon("level/hide", "\xF0\x9F\x91\x81");     // eye
    RegisterIcon("level/ad", "\xF0\x9F\x8E\xAC");       // clapper board
    RegisterIcon("level/glass", "\xF0\x9F\xA5\x83");    // tumbler
}

/// A round button with an icon in its middle.
Ref<engine::Button> IconButton(const std::string& name, GameObject& parent, Vector2 anchor,
                               Vector2 position, Color color, const std::string& icon) {
    auto& rect = ui::Box(name, parent, anchor, position, {130, 130});
    engine::Image& face = ui::Picture(rect, pictures::kButton, color);
    auto button = rect.gameObject().AddComponent<engine::Button>();
    button->targetGraphic = &face;
    ui::IconImage(ui::Box("Icon", rect.gameObject(), {0.5f, 0.5f}, {0, 5}, {78, 78}), icon);
    return button;
}

/// A round tap with its liquid's colour on the cap and a spout below; holding it pours.
Ref<gameplay::WaterValve> BuildValve(RectTransform& parent) {
    auto& root = ui::Box(level_names::kValve, parent.gameObject(), {0.5f, 0.5f}, {0, 0},
                         {kValveSize, kValveSize});
    GameObject& object = root.gameObject();
    object.SetActive(false);  // wired before it wakes
    // First among the children, so the rim and cap that follow draw over its upper end.
    auto& spout = ui::Box("Spout", object, {0.5f, 0}, {0, -22}, {44, 52});
    ui::Picture(spout, pictures::kPill, {0.55f, 0.55f, 0.6f, 1}).raycastTarget = false;
    // Spout, rim, cap and gloss give up their raycasts, so a press on them falls through to this
    // circle, which sits on the same object as the TouchButton.
    ui::Picture(root, pictures::kCircle, palette::kCream);
    auto& rim = ui::Box("Rim", object, {0.5f, 0.5f}, {0, 6}, {124, 124});
    ui::Picture(rim, pictures::kCircle, {0.75f, 0.74f, 0.78f, 1}).raycastTarget = false;
    auto& cap = ui::Box("Color", object, {0.5f, 0.5f}, {0, 6}, {102, 102});
    engine::Image& tint = ui::Picture(cap, pictures::kCircle, {0.24f, 0.62f, 1, 1});
    tint.raycastTarget = false;
    auto& gloss = ui::Box("Gloss", object, {0.5f, 0.5f}, {-20, 30}, {34, 22});
    ui::Picture(gloss, pictures::kPill, {1, 1, 1, 0.55f}).raycastTarget = false;
    auto& label = ui::Box("Hold", object, {0.5f, 0.5f}, {0, 6}, {120, 44});
    ui::Label(label, "HOLD", 28, Color::white(), engine::TextAnchor::MiddleCenter, true, true);

    auto touch = object.AddComponent<gameplay::TouchButton>();
    // The position handed over is that of the spout at the valve's lower edge, not the middle of
    // the cap that is pressed.
    touch->positionRect = Ref<RectTransform>(spout);
    auto valve = object.AddComponent<gameplay::WaterValve>();
    valve->TouchButton = touch;
    valve->Color = Ref<engine::Image>(tint);
    object.SetActive(true);
    return valve;
}

/// A white card with the item's icon; a locked item wears the advert badge.
Ref<gameplay::IngredientButton> BuildItemButton(GameObject& parent) {
    auto& root = ui::Box("ItemButton", parent, {0.5f, 0.5f}, {0, 0}, {kItemCell, kItemCell});
    GameObject& object = root.gameObject();
    // Unlike the valve, this stays off on return: it is a template, and its components should not
    // wake before a copy has been filled in.
    object.SetActive(false);
    engine::Image& face = ui::Picture(root, pictures::kButton, Color::white());
    auto button = object.AddComponent<engine::Button>();
    button->targetGraphic = &face;
    auto& icon = ui::Box("Icon", object, {0.5f, 0.5f}, {0, 8}, {112, 112});
    engine::Image& iconImage = ui::IconImage(icon, "level/glass");
    auto& badge = ui::Box("AdsIcon", object, {1, 1}, {10, 10}, {74, 74});
    ui::Picture(badge, pictures::kCircle, palette::kPink).raycastTarget = false;
    ui::IconImage(ui::Box("Ad", badge.gameObject(), {0.5f, 0.5f}, {0, 0}, {46, 46}), "level/ad");
    auto item = object.AddComponent<gameplay::IngredientButton>();
    item->Button = button;
    item->Icon = Ref<engine::Image>(iconImage);
    // The clapper board is a child of the badge, so switching this one object shows or hides the
    // circle and the icon together.
    item->AdsIcon = Ref<GameObject>(badge.gameObject());
    return item;
}

/// A card across the bottom with a title tab and two rows of item buttons that scroll sideways.
GamePlayItemList BuildItemList(GameObject& root, const std::string& name, const std::string& title,
                               Color color) {
    auto& panel = ui::Box(name, root, {0.5f, 0}, {0, 36}, {1040, 430});
    ui::Picture(panel, pictures::kPanel, palette::kCream);
    auto& tab = ui::Box("Title", panel.gameObject(), {0.5f, 1}, {0, 44}, {560, 96});
    ui::Picture(tab, pictures::kButton, color).raycastTarget = false;
    auto& tabText = ui::Cover("Label", tab.gameObject());
    // Equal offsets at both corners move the label up by 6 without changing its size.
    tabText.SetOffsetMin({0, 6});
    tabText.SetOffsetMax({0, 6});
    ui::Label(tabText, title, 46, Color::white(), engine::TextAnchor::MiddleCenter, true, true);

    auto& view = ui::Cover("View", panel.gameObject());
    // The wider margin at the top keeps the cards clear of the title tab. The sides leave a view
    // 1040 - 48 = 992 wide.
    view.SetOffsetMin({24, 24});
    view.SetOffsetMax({-24, -64});
    // The ScrollRect only moves the content; this mask cuts off the cards that pass the edge of
    // the view.
    view.gameObject().AddComponent<engine::RectMask2D>();
    ui::Tint(view, {1, 1, 1, 0.001f});  // catches drags between the buttons
    auto scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    auto& content = RectTransform::Create("Content", view);
    content.SetAnchors({0, 0}, {0, 1});
    // With the pivot on the left edge, the width set by the fitter grows to the right and the
    // first column stays in place.
    content.SetPivot({0, 0.5f});
    content.SetSizeDelta({0, 0});
    auto grid = content.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {kItemCell, kItemCell};
    grid->spacing = {18, 18};
    grid->padding = {10, 10, 6, 6};
    // Fills each column before starting the next: items 0 and 1 make the first column, 2 and 3 the
    // second.
    grid->startAxis = engine::GridLayoutGroup::Axis::Vertical;
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 2;
    // The width follows the number of columns. Five items make three: 10 + 3 * 168 + 2 * 18 + 10 =
    // 560, which the view shows whole. Ten items need 932 and still fit; an eleventh starts a
    // sixth column, 1118 in all, and the list has to scroll.
    content.gameObject().AddComponent<engine::ContentSizeFitter>()->horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = Ref<RectTransform>(content);
    panel.gameObject().SetActive(false);
    // Show and hide the panel, but put item buttons under the content, where the grid places them
    // and the fitter counts them.
    return {Ref<GameObject>(panel.gameObject()), Ref<RectTransform>(content)};
}

// All hints share one place on the screen, so two active at once would overlap.
Ref<GameObject> Hint(GameObject& root, const std::string& name, const std::string& text) {
    auto& rect = ui::Box(name, root, {0.5f, 1}, {0, -180}, {900, 80});
    ui::Label(rect, text, 54, palette::kInk, engine::TextAnchor::MiddleCenter, true, false);
    rect.gameObject().SetActive(false);
    return Ref<GameObject>(rect.gameObject());
}

// Needs ui.root to be set already, as the shade is made its child.
void BuildUnlockPanel(GamePlayInterface& ui) {
    auto& shade = ui::Cover("UnlockPanel", *ui.root);
    ui::Tint(shade, palette::kShade);
    auto& card = ui::Box("Card", shade.gameObject(), {0.5f, 0.5f}, {0, 0}, {860, 520});
    ui::Picture(card, pictures::kPanel, palette::kCream);
    auto& text = ui::Box("Text", card.gameObject(), {0.5f, 1}, {0, -60}, {760, 200});
    ui::Label(text, "Watch a short video to unlock this item for good!", 48, palette::kInk,
              engine::TextAnchor::MiddleCenter, true);
    shade.gameObject().SetActive(false);
    ui.unlockPanel = Ref<GameObject>(shade.gameObject());
}

}  // namespace

GamePlayInterface BuildGamePlayInterface() {
    RegisterPictures();
    RegisterLevelIcons();
    GamePlayInterface ui;
    GameObject& root = GameObject::Create(level_names::kCanvas);
    ui::ScreenCanvas(root, 10);
    ui.root = Ref<GameObject>(root);
    // Sits on the root, so one opacity covers all the widgets, including those added to the canvas
    // later.
    ui.group = root.AddComponent<engine::CanvasGroup>();

    ui.back = IconButton(level_names::kBack, root, {0, 1}, {30, -30}, palette::kPink, "level/home");
    ui.restart = IconButton("Restart", root, {1, 1}, {-30, -30}, palette::kOrange, "level/restart");
    ui.hide = IconButton("HideUI", root, {1, 1}, {-180, -30}, palette::kPurple, "level/hide");

    // Each valve gets an equal share of the row: two enlarged valves keep apart, three stay
    // over the glass.
    auto& valves = ui::Box("Valves", root, {0.5f, 1}, {0, -270}, {kValveRowWidth, 230});
    auto row = valves.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    row->childAlignment = engine::TextAnchor::MiddleCenter;
    // The row places the valves but leaves their size alone: with control off each keeps its own
    // 150, and force expand only shares out the spare width. A lone valve ends up in the middle.
    row->childControlWidth = false;
    row->childForceExpandWidth = true;
    row->childControlHeight = false;
    row->childForceExpandHeight = false;
    ui.valveParent = Ref<RectTransform>(valves);
    ui.valve = BuildValve(valves);
    // The arrows reach from 135 to 245 on either side of the centre. That clears a lone valve,
    // which ends at 75, but not a pair, whose valves cover 55 to 205; hence they go with the
    // single valve only.
    ui.previousLiquid = Ref<engine::Button>(ui::CandyButton(
        "PreviousLiquid", root, {0.5f, 1}, {-190, -320}, {110, 110}, palette::kBlue, "<"));
    ui.nextLiquid = Ref<engine::Button>(ui::CandyButton("NextLiquid", root, {0.5f, 1}, {190, -320},
                                                        {110, 110}, palette::kBlue, ">"));

    // Must match level_names::kHints in order and count, since texts[i] becomes the object named
    // kHints[i]; an extra line here would read past the end of the names. kEndingHint (6) picks
    // "Cheers!" and kPlayHint (7) the table line.
    const char* const texts[] = {"Choose a glass",    "Hold a valve to pour",
                                 "Add some toppings", "Pick a straw",
                                 "Time to drink!",    "Tip it to drink!",
                                 "Cheers!",           "Play with the table and pour!"};
    for (size_t i = 0; i < std::size(texts); ++i) {
        ui.hints.push_back(Hint(root, level_names::kHints[i], texts[i]));
    }
    // The three lists occupy the same place, so they are meant to be shown one at a time.
    ui.glasses = BuildItemList(root, "GlassList", "Glasses", palette::kBlue);
    ui.toppings = BuildItemList(root, "ToppingList", "Toppings", palette::kOrange);
    ui.straws = BuildItemList(root, "StrawList", "Straws", palette::kPurple);
    ui.itemButton = BuildItemButton(root);

    // One each for glass, liquid, toppings and straw, in that order. They share a name and a
    // place, so only the active one can be told from the rest, and this loop does not switch them
    // off.
    for (int i = 0; i < 4; ++i) {
        // Beside the glass, above the item list, where a thumb rests.
        engine::Button& next =
            ui::CandyButton(level_names::kComplete, root, {1, 0}, {-30, 486}, {270, 130},
                            palette::kGreen, "Next \xE2\x96\xB6", {}, 54);
        ui.completeButtons.emplace_back(next);
    }

    // On the table front, under the emptied glass.
    auto& reset = ui::Box("ResetParent", root, {0.5f, 0.5f}, {0, -600}, {700, 190});
    engine::Button& resetButton =
        ui::CandyButton(level_names::kReset, reset.gameObject(), {0.5f, 0.5f}, {0, 0}, {640, 170},
                        palette::kBlue, "New glass", "level/restart", 60);
    // Only the holder is switched off. To show the button, activate resetParent; activating the
    // button's own object would change nothing on screen.
    reset.gameObject().SetActive(false);
    ui.resetParent = Ref<GameObject>(reset.gameObject());
    ui.resetButton = Ref<engine::Button>(resetButton);
    // Comes last so that its shade covers every widget made before it.
    BuildUnlockPanel(ui);
    return ui;
}

}  // namespace content
