/*
 * Plays a whole level unattended by feeding taps, holds, wheel turns and keys to the input layer.
 * Play runs as a coroutine through menu, glass, pour, toppings, straw, drink and reaction, leaving
 * out the steps the plan's mode lacks. A step that cannot go on calls Fail and returns normally,
 * so callers test finished() after a yield before going further. Two game events set drunk_ and
 * allTasksDone_, which the later waits poll, and Note keeps a timed journal of the steps.
 */
#include "content/level/LevelAutoplay.h"

#include <cstdio>
#include <utility>

#include "content/level/GlassTilt.h"
#include "content/level/ScreenInput.h"
#include "content/scenes/Buffet.h"
#include "content/scenes/GamePlay.h"
#include "content/scenes/GamePlayInterface.h"
#include "content/scenes/Redar.h"
#include "core/EventManager.h"
#include "ending/CharacterEndingHandler.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "gameplay/home/MenuHome.h"
#include "gameplay/home/RecipeUiItem.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/ui/IngredientButton.h"
#include "gameplay/ui/TouchButton.h"
#include "gameplay/ui/WaterValve.h"
#include "liquid/MetaballParticleClass.h"

namespace content::level {

namespace input = screen_input;
using engine::GameObject;
using engine::RectTransform;

namespace {

/// Pause between a player's taps, in real seconds.
constexpr float kBeat = 0.35f;

// Takes the first rectangle of that exact name that is active in the hierarchy. An inactive one
// counts as absent, which lets callers use this as a test of what is on screen.
RectTransform* ActiveRect(const std::string& name) {
    for (auto* rect : engine::FindObjectsOfType<RectTransform>()) {
        if (rect->gameObject().name == name && rect->gameObject().activeInHierarchy()) return rect;
    }
    return nullptr;
}

/// The rectangle that clips a scrolling list's item, or null outside one.
const RectTransform* ViewportOf(const GameObject& item) {
    auto* scroll = item.GetComponentInParent<engine::ScrollRect>();
    if (scroll == nullptr) return nullptr;
    // An explicit viewport wins; otherwise the scroll area's own rectangle does the clipping.
    if (scroll->viewport) return scroll->viewport.Get();
    return scroll->GetComponent<RectTransform>();
}

// Needs both a level scene and a live GameManager, so a matching scene name alone is not enough.
// The event handlers use it to ignore events raised elsewhere.
bool InGamePlay() {
    const std::string scene = engine::SceneManager::GetActiveScene().name();
    return (scene == kGamePlayScene || scene == kBuffetScene || scene == kRedarScene) &&
           gameplay::GameManager::instance() != nullptr;
}

// These modes pick a recipe in the menu and have the straw step.
bool WithRecipe(const std::string& mode) {
    return mode == "normal" || mode == "drink";
}

}  // namespace

/// What is left in the level, for a failure's journal line.
static std::string Leftovers() {
    const gameplay::GameManager* game = gameplay::GameManager::instance();
    if (game == nullptr) return "no level";
    int live = 0;
    std::string where;
    for (auto* p : engine::FindObjectsOfType<liquid::MetaballParticleClass>()) {
        if (!p->Active()) continue;
        // Only the first live particle gives its position, as a sample; the rest are just counted.
        if (live++ == 0) {
            engine::Vector3 at = p->transform().position();
            where = " (one at " + std::to_string(at.x) + ", " + std::to_string(at.y) + ")";
        }
    }
    std::string items = std::to_string(game->itemSpawnPos ? game->itemSpawnPos->childCount() : 0);
    return std::to_string(live) + " particles" + where + " and " + items + " toppings left, task " +
           std::to_string(CurrentLevelTask());
}

// The task is the index of the first hint on screen, or -1 when none shows. The order of kHints
// therefore matters: the steps below expect 1 for pouring and 5 for drinking.
int CurrentLevelTask() {
    for (size_t i = 0; i < std::size(level_names::kHints); ++i) {
        if (ActiveRect(level_names::kHints[i]) != nullptr) return static_cast<int>(i);
    }
    return -1;
}

LevelAutoplay& LevelAutoplay::Begin(const AutoplayPlan& plan) {
    GameObject& object = GameObject::Create("LevelAutoplay");
    // The run begins on the home screen and goes on in the level, so the object has to outlive the
    // scene change.
    engine::DontDestroyOnLoad(object);
    auto autoplay = object.AddComponent<LevelAutoplay>();
    autoplay->plan = plan;
    return *autoplay;
}

void LevelAutoplay::Start() {
    core::EventManager::Instance().AddListener<gameplay::GameEvents::OnDrinkAllEvent>(
        core::EventDelegate<gameplay::GameEvents::OnDrinkAllEvent>(this,
                                                                   &LevelAutoplay::OnDrinkAll),
        true);
    // Both listeners are in place before Play starts, so the run cannot miss an event it later
    // waits for.
    core::EventManager::Instance().AddListener<gameplay::GameEvents::OnAllTaskComplete>(
        core::EventDelegate<gameplay::GameEvents::OnAllTaskComplete>(
            this, &LevelAutoplay::OnAllTaskComplete),
        true);
    StartCoroutine(Play());
}

void LevelAutoplay::OnAllTaskComplete(const gameplay::GameEvents::OnAllTaskComplete&) {
    if (InGamePlay()) allTasksDone_ = true;
}

void LevelAutoplay::OnDrinkAll(const gameplay::GameEvents::OnDrinkAllEvent&) {
    if (InGamePlay()) drunk_ = true;
}

void LevelAutoplay::Note(const std::string& step) {
    char stamp[32];
    // The output is bounded by the buffer, so a very long run time would be cut short, not
    // overflow.
    std::snprintf(stamp, sizeof stamp, "[%6.2fs] ", engine::Time::realtimeSinceStartup());
    journal_.push_back(stamp + step);
}

void LevelAutoplay::Fail(const std::string& why) {
    // The first failure stands: later calls leave its reason and journal line alone.
    if (outcome_ != Outcome::Running) return;
    Note("failed: " + why + " (" + Leftovers() + ")");
    failure_ = why;
    outcome_ = Outcome::Failed;
}

// Routines are built in a statement of their own before they are handed to co_yield: g++ 12
// destroys temporaries of a co_yield expression twice.
engine::Routine LevelAutoplay::WaitFor(std::function<bool()> done, float seconds,
                                       std::string what) {
    float waited = 0;
    // The condition is tested before the clock, so one that already holds costs no frame, and one
    // that turns true on the last frame still beats the timeout.
    while (!done()) {
        if (waited >= seconds) {
            // The routine ends like a successful one; only finished() tells the caller of the
            // timeout.
            Fail("timed out waiting for " + what);
            co_return;
        }
        co_yield nullptr;
        // Real time, so the limit runs on even while the game's time is slowed or stopped.
        waited += engine::Time::unscaledDeltaTime();
    }
}

engine::Routine LevelAutoplay::Play() {
    co_yield ChooseMode();
    if (finished()) co_return;
    const bool buffet = plan.mode == "buffet";
    // Buffet opens straight on the play hint; the other modes start at hint 0, the choice of
    // glass.
    const int first = buffet ? level_names::kPlayHint : 0;
    {
        // The scene is tested first, so a hint is looked up only once a level is running.
        auto wait = WaitFor([first] { return InGamePlay() && CurrentLevelTask() == first; }, 15,
                            "the level's first task");
        co_yield std::move(wait);
    }
    if (finished()) co_return;
    Note("the level is open");
    if (!buffet) co_yield ChooseGlass();
    if (buffet && !finished()) co_yield PlayWithTable();
    if (!finished()) co_yield Pour();
    if (!finished()) co_yield AddToppings();
    if (WithRecipe(plan.mode) && !finished()) co_yield AddStraw();
    // The redar mode has no drinking view and goes from the toppings straight to the reaction.
    if (plan.mode != "redar") {
        if (!finished()) {
            auto wait = WaitFor([] { return CurrentLevelTask() == 5; }, 15, "the drinking view");
            co_yield std::move(wait);
        }
        if (!finished()) co_yield Drink();
        if (!finished()) Note("the drink is finished");
    }
    if (!finished()) co_yield WatchReaction();
    // Reached with an earlier failure too, which must not be overwritten.
    if (!finished()) outcome_ = Outcome::DrinkComplete;
}

engine::Routine LevelAutoplay::WatchReaction() {
    {
        auto wait = WaitFor([this] { return allTasksDone_; }, 15, "the character's view");
        co_yield std::move(wait);
    }
    if (finished()) co_return;
    Note("the character drinks");
    ending::CharacterEndingHandler* handler = nullptr;
    {
        // The glass leaves the character's hand as the reaction begins.
        auto wait = WaitFor(
            [&handler] {
                // Looked up afresh at each poll, since the handler may not exist yet. The pointer
                // is captured by reference and lives in this routine, which stays suspended while
                // the wait runs.
                handler = engine::FindObjectOfType<ending::CharacterEndingHandler>();
                return handler != nullptr && handler->Glass && !handler->Glass->activeSelf();
            },
            8, "the character's reaction");
        co_yield std::move(wait);
    }
    if (finished()) co_return;
    // One more frame lets the animator enter the reaction's state before its name is read.
    co_yield nullptr;
    if (handler->BodyAnimator) {
        reaction_ = handler->BodyAnimator->GetCurrentAnimatorStateInfo(0).name;
    }
    Note("the character reacts: " + reaction_);
}

engine::Routine LevelAutoplay::ChooseMode() {
    gameplay::home::MenuHome* home = nullptr;
    {
        auto wait = WaitFor(
            [&home] {
                home = engine::FindObjectOfType<gameplay::home::MenuHome>();
                // Waits for all four buttons, so whichever the plan picks below is there to press.
                return home != nullptr && home->ButtonNormalMode && home->ButtonDrinkMode &&
                       home->ButtonBuffetMode && home->ButtonRedarMode;
            },
            15, "the home screen");
        co_yield std::move(wait);
    }
    if (finished()) co_return;
    engine::Button* mode = home->ButtonNormalMode.Get();
    if (plan.mode == "drink") mode = home->ButtonDrinkMode.Get();
    if (plan.mode == "buffet") mode = home->ButtonBuffetMode.Get();
    if (plan.mode == "redar") mode = home->ButtonRedarMode.Get();
    co_yield input::Tap(input::PointOf(*mode->GetComponent<RectTransform>()));
    Note("pressed the mode \"" + plan.mode + "\"");
    if (WithRecipe(plan.mode)) co_yield ChooseRecipe();
}

engine::Routine LevelAutoplay::ChooseRecipe() {
    gameplay::home::RecipeUiItem* row = nullptr;
    const std::string wanted = plan.recipe;
    {
        auto wait = WaitFor(
            [&row, wanted] {
                // Cleared at each poll, so a row found earlier and since removed is not kept.
                row = nullptr;
                for (auto* item : engine::FindObjectsOfType<gameplay::home::RecipeUiItem>()) {
                    // An empty recipe name accepts the first row found.
                    if (wanted.empty() || item->gameObject().name == wanted) {
                        row = item;
                        break;
                    }
                }
                return row != nullptr;
            },
            5, "the recipe \"" + wanted + "\" in the menu");
        co_yield std::move(wait);
    }
    if (finished()) co_return;
    // Scrolled into view with the wheel, as a player would.
    const RectTransform* view = ViewportOf(row->gameObject());
    auto* rect = row->GetComponent<RectTransform>();
    // One notch per frame, 60 at most, so a row that stays out of view cannot hold the run for
    // ever. A row outside a scrolling list needs no scrolling.
    for (int notch = 0; notch < 60 && view != nullptr && !input::Visible(*rect, view); ++notch) {
        input::Wheel(input::PointOf(*view), -1);
        co_yield nullptr;
    }
    co_yield engine::WaitForSecondsRealtime{kBeat};
    co_yield input::Tap(input::PointOf(*rect));
    Note("pressed the recipe \"" + row->gameObject().name + "\"");
}

engine::Routine LevelAutoplay::TapItem(gameplay::IngredientType type, bool locked, int skip) {
    for (auto* button : engine::FindObjectsOfType<gameplay::IngredientButton>()) {
        const gameplay::Ingredient* item = button->thisIngredient.Get();
        if (item == nullptr || item->IngredientType != type) continue;
        // Keeps the items whose state matches the request: with locked false, an item passes only
        // when IsUnlock is true.
        if (item->IsUnlock == locked) continue;
        auto* rect = button->GetComponent<RectTransform>();
        if (rect == nullptr || !input::Visible(*rect, ViewportOf(button->gameObject()))) continue;
        // Counts only items that passed the tests above: a skip of 1 passes over the first match
        // and taps the second.
        if (skip-- > 0) continue;
        Note("pressed the item \"" + item->Key() + "\"");
        co_yield input::Tap(input::PointOf(*rect));
        co_yield engine::WaitForSecondsRealtime{kBeat};
        co_return;
    }
    // Reached only when no item was tapped, because a tap returns from inside the loop.
    Fail(std::string("no ") + (locked ? "locked" : "unlocked") + " item of that kind on screen");
}

// The key is a reference kept across many frames, so its string must outlive the routine;
// AddToppings passes strings held in the plan.
engine::Routine LevelAutoplay::TapItemByKey(const std::string& key) {
    // A Ref, not a plain pointer: the button may be destroyed during the frames spent scrolling
    // and waiting, and the Ref can be tested again after each.
    engine::Ref<gameplay::IngredientButton> held;
    for (auto* button : engine::FindObjectsOfType<gameplay::IngredientButton>()) {
        const gameplay::Ingredient* item = button->thisIngredient.Get();
        if (item != nullptr && item->Key() == key && button->gameObject().activeInHierarchy()) {
            // The search does not stop here, so the last active match is the one pressed.
            held = engine::Ref<gameplay::IngredientButton>(button);
        }
    }
    if (!held) {
        Fail("no item \"" + key + "\" in the list");
        co_return;
    }
    // Scrolled into view with the wheel, as a player would: one way to the list's end, then
    // back the other way.
    auto visible = [held] {
        return held &&
               input::Visible(*held->GetComponent<RectTransform>(), ViewportOf(held->gameObject()));
    };
    // The second direction is tried only if the first did not bring the item into view; each gets
    // up to 120 notches, one per frame.
    for (float way : {1.0f, -1.0f}) {
        for (int notch = 0; notch < 120 && held && !visible(); ++notch) {
            const RectTransform* view = ViewportOf(held->gameObject());
            if (view == nullptr) break;
            input::Wheel(input::PointOf(*view), way);
            co_yield nullptr;
        }
    }
    if (!visible()) {
        Fail("the item \"" + key + "\" never came into view");
        co_return;
    }
    Note("pressed the item \"" + key + "\"");
    co_yield input::Tap(input::PointOf(*held->GetComponent<RectTransform>()));
    co_yield engine::WaitForSecondsRealtime{kBeat};
    // A locked item waits for its rewarded advert to play through.
    {
        auto wait = WaitFor(
            [held] { return !held || (held->thisIngredient && held->thisIngredient->IsUnlock); },
            10, "the unlock of \"" + key + "\"");
        co_yield std::move(wait);
    }
}

engine::Routine LevelAutoplay::PlayWithTable() {
    co_yield engine::WaitForSecondsRealtime{kBeat};
    Note("firing the jets");
    // A key stays down until its release is sent, so each press here needs the matching call
    // below.
    input::Key(engine::KeyCode::UpArrow, true);
    input::Key(engine::KeyCode::LeftArrow, true);
    co_yield engine::WaitForSecondsRealtime{plan.playSeconds};
    input::Key(engine::KeyCode::LeftArrow, false);
    input::Key(engine::KeyCode::UpArrow, false);
    // Gives the releases a frame to take effect before the next step sends input.
    co_yield nullptr;
}

engine::Routine LevelAutoplay::PressNext() {
    RectTransform* next = nullptr;
    {
        auto wait = WaitFor(
            [&next] {
                next = ActiveRect(level_names::kComplete);
                return next != nullptr;
            },
            10, "a \"Next\" button");
        co_yield std::move(wait);
    }
    if (finished()) co_return;
    // Read before the tap, because the tap itself may change the task. Any other value ends the
    // wait below, including -1 while no hint shows.
    const int task = CurrentLevelTask();
    co_yield input::Tap(input::PointOf(*next));
    Note("pressed \"Next\"");
    {
        auto wait = WaitFor([task] { return CurrentLevelTask() != task; }, 10, "the next task");
        co_yield std::move(wait);
    }
}

engine::Routine LevelAutoplay::ChooseGlass() {
    co_yield engine::WaitForSecondsRealtime{kBeat};
    if (!plan.glass.empty()) {
        for (auto* button : engine::FindObjectsOfType<gameplay::IngredientButton>()) {
            const gameplay::Ingredient* item = button->thisIngredient.Get();
            if (item == nullptr || item->Key() != plan.glass) continue;
            Note("pressed the glass \"" + plan.glass + "\"");
            co_yield input::Tap(input::PointOf(*button->GetComponent<RectTransform>()));
            co_yield engine::WaitForSecondsRealtime{kBeat};
            break;
        }
    } else {
        // A skip of 1 takes the second unlocked glass on screen.
        co_yield TapItem(gameplay::IngredientType::Glass, false, 1);
    }
    if (!finished()) co_yield PressNext();
}

engine::Routine LevelAutoplay::Pour() {
    {
        auto wait = WaitFor(
            [] {
                const int task = CurrentLevelTask();
                // Buffet pours under the play hint, the other modes under task 1.
                return task == 1 || task == level_names::kPlayHint;
            },
            10, "the pouring task");
        co_yield std::move(wait);
    }
    if (finished()) co_return;
    // The valves take the pour at least a second after the scene starts.
    co_yield engine::WaitForSecondsRealtime{1.2f};
    // Numbers the valves from 0 in the journal and, if still 0 after the loop, shows that none
    // could be held.
    int k = 0;
    for (auto* valve : engine::FindObjectsOfType<gameplay::WaterValve>()) {
        if (!valve->TouchButton) continue;
        auto* rect = valve->GetComponent<RectTransform>();
        Note("holding the valve " + std::to_string(k++));
        // The valves are held one after another, each for the full pourSeconds.
        co_yield input::Hold(input::PointOf(*rect), plan.pourSeconds);
    }
    if (k == 0) Fail("no valve on screen");
    if (!finished()) co_yield PressNext();
}

engine::Routine LevelAutoplay::AddToppings() {
    co_yield engine::WaitForSecondsRealtime{kBeat};
    // Named toppings replace the counted and locked ones entirely.
    if (!plan.toppingKeys.empty()) {
        for (const auto& key : plan.toppingKeys) {
            if (!finished()) co_yield TapItemByKey(key);
        }
        if (!finished()) co_yield PressNext();
        co_return;
    }
    for (int i = 0; i < plan.toppings && !finished(); ++i) {
        // The index doubles as the number to skip, so toppings = 3 taps the first, second and
        // third unlocked items in view.
        co_yield TapItem(gameplay::IngredientType::Topping, false, i);
    }
    if (plan.lockedTopping && !finished()) {
        co_yield TapItem(gameplay::IngredientType::Topping, true, 0);
    }
    if (!finished()) co_yield PressNext();
}

engine::Routine LevelAutoplay::AddStraw() {
    co_yield engine::WaitForSecondsRealtime{kBeat};
    co_yield TapItem(gameplay::IngredientType::Straw, false, 0);
    if (!finished()) co_yield PressNext();
}

engine::Routine LevelAutoplay::Drink() {
    // OnDrinkAll sets the flag when the game reports the glass empty.
    auto drunk = [this] { return drunk_; };
    if (plan.tiltByDrag) {
        GlassTilt* tilt = engine::FindObjectOfType<GlassTilt>();
        if (tilt == nullptr || !tilt->glass) {
            Fail("no glass to drag");
            co_return;
        }
        engine::Vector3 at = tilt->glass->position();
        // Aims at the middle of the area that GlassTilt accepts as a grab.
        at.y += tilt->grabCentreHeight;
        engine::Vector3 far = at;
        // Inverts GlassTilt's drag formula to reach the full tilt: with its defaults, 150 / 24 is
        // 6.25 units to the right.
        far.x += tilt->maxAngle / tilt->degreesPerUnit;
        Note("dragging the glass to the right");
        co_yield input::DragTo(input::PointOfWorld(at), input::PointOfWorld(far), 1.5f);
        Note("the glass is tipped " + std::to_string(static_cast<int>(tilt->angle())) + " degrees");
        {
            auto wait = WaitFor(drunk, 40, "the glass to empty");
            co_yield std::move(wait);
        }
        // Let go only after the wait: GlassTilt ends the drag on release and eases the glass
        // upright, which would stop the pouring.
        input::Release(input::PointOfWorld(far));
        co_return;
    }
    Note("holding the right arrow key");
    // Held through the whole wait for the same reason; at GlassTilt's default 90 degrees a second
    // the full 150 takes about 1.7 seconds.
    input::Key(engine::KeyCode::RightArrow, true);
    {
        auto wait = WaitFor(drunk, 40, "the glass to empty");
        co_yield std::move(wait);
    }
    // Sent after a timeout too, so the key is not left down when the run fails.
    input::Key(engine::KeyCode::RightArrow, false);
}

}  // namespace content::level
