/*
 * Tests the level interface: the item lists, unlocking by advert reward, the delayed closing of
 * lists, and hiding the interface. A press on a list button either places the item at once or, for
 * a locked item, first asks for a reward. A granted reward stores the unlock, removes the badges
 * and then places the item. The tests follow this path through the stored settings, the recorded
 * advert calls, the select event and the objects in the scene, with adverts switched on where the
 * reward must stay out.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "tests/gameplay/level/LevelTestSupport.h"

namespace gameplay::leveltest {
namespace {

// Reads the stored unlocks, a JSON array of item keys. The parser throws on text that is not JSON,
// so call this only when an unlock is expected to be stored.
std::vector<std::string> StoredUnlocks() {
    return nlohmann::json::parse(engine::Settings::GetString("unlock_ingredient"))
        .get<std::vector<std::string>>();
}

bool Contains(const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// Finds the first button whose item is this very object, compared by address and not by key.
// Returns null when the list has none, so callers that press the result directly must pass an item
// from that list.
IngredientButton* ButtonFor(engine::RectTransform& list, const Ingredient& item) {
    for (auto* b : Buttons(list)) {
        if (b->thisIngredient.Get() == &item) return b;
    }
    return nullptr;
}

TEST_F(LevelTest, EachListGetsOneButtonPerCatalogueItemWithTheBadgeOnLockedOnes) {
    Launch(Recipe({&cola}));
    // The template that the list buttons are copied from must stay hidden itself.
    EXPECT_FALSE(ui->IngredientButton->gameObject().activeSelf());
    struct Expect {
        engine::RectTransform* list;
        std::vector<Ingredient*> items;
    };
    for (const Expect& e : {Expect{ui->ToppingParent.Get(), {&ice, &cherry, &mint}},
                            Expect{ui->GlassParent.Get(), {&mug, &flute, &tall}},
                            Expect{ui->StrawParent.Get(), {&straw}}}) {
        auto buttons = Buttons(*e.list);
        ASSERT_EQ(buttons.size(), e.items.size()) << e.list->gameObject().name;
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_TRUE(buttons[i]->gameObject().activeSelf());
            EXPECT_EQ(buttons[i]->thisIngredient.Get(), e.items[i]);
            // The badge is compared with the lock state, so it must be missing on unlocked items
            // as well as present on locked ones.
            EXPECT_EQ(buttons[i]->AdsIcon->activeSelf(), !e.items[i]->IsUnlock)
                << e.items[i]->Key();
            EXPECT_NE(buttons[i]->Icon->sprite, nullptr);
        }
    }
}

TEST_F(LevelTest, ALockedToppingIsUnlockedForGoodByTheRewardThenPlaced) {
    EventCounter<GameEvents::OnSelectItem> selected;
    Launch(Recipe({&cola}));
    rt.advance(1.1);
    // A second button showing the same item, as another list would.
    auto other = engine::Instantiate(*ui->IngredientButton, &ui->ToppingParent->transform());
    other->gameObject().SetActive(true);
    // Both buttons refer to the same item, so one reward has to remove the badge from each of
    // them.
    other->Init(cherry);
    rt.frame();
    IngredientButton* listed = ButtonFor(*ui->ToppingParent, cherry);
    ASSERT_NE(listed, nullptr);
    ASSERT_TRUE(listed->AdsIcon->activeSelf());
    // Forgets events raised before the press, so the count below covers only the unlocked item.
    selected.seen.clear();

    // The ending score counts the placed item as unlocked: the unlock is stored before.
    bool storedWhenPlaced = false;
    // Records the state at the moment of the event. Checking after the press could not tell
    // whether the unlock was stored before or after the item was placed.
    core::EventManager::Instance().AddListener<GameEvents::OnSelectItem>(
        core::EventDelegate<GameEvents::OnSelectItem>(
            this, "order", [&](const GameEvents::OnSelectItem&) {
                storedWhenPlaced = cherry.IsUnlock && Contains(StoredUnlocks(), "cherry");
            }));
    listed->Button->Press();  // no-ads mode: the reward is granted at once
    EXPECT_TRUE(storedWhenPlaced);
    EXPECT_TRUE(cherry.IsUnlock);
    EXPECT_TRUE(Contains(StoredUnlocks(), "cherry"));
    EXPECT_FALSE(listed->AdsIcon->activeSelf());
    EXPECT_FALSE(other->AdsIcon->activeSelf());
    EXPECT_FALSE(ui->unlockPanel->activeSelf());
    ASSERT_EQ(manager->itemSpawnPos->childCount(), 1);
    ASSERT_EQ(selected.seen.size(), 1u);
    EXPECT_TRUE(selected.seen[0].IsDontShowInter);

    // A new run on the same stored data still has it unlocked.
    auto store = engine::Settings::Use(std::make_unique<engine::MemorySettingsStore>());
    {
        engine::testing::TestRuntime next;
        engine::Settings::Use(std::move(store));
        // The new object shares only the name cherry with the old item, so the unlock must be
        // found again through the stored key.
        GameObject& item = next.runtime().CreateAssetObject("cherry");
        auto again = item.AddComponent<Ingredient>();
        GameObject& o = next.Create("ManagerGame");
        // Kept inactive until the component list is set, so that start-up can apply the stored
        // unlocks to it.
        o.SetActive(false);
        o.AddComponent<ManagerGameDontDestroy>()->ComponentList = {again};
        o.SetActive(true);
        next.frame();
        EXPECT_TRUE(again->IsUnlock);
    }
}

TEST_F(LevelTest, WithAdvertsAnUnlockedItemAsksForAnInterstitialAndALockedOneWaitsForTheReward) {
    ads->IsDisableAds = false;
    Launch(Recipe({&cola}));
    rt.advance(1.1);
    // Drops the advert calls made during the launch, so the exact lists below hold only those
    // caused by the presses.
    services::ServiceRecorder::Current()->Clear();
    ButtonFor(*ui->ToppingParent, ice)->Button->Press();
    EXPECT_EQ(AdPlaces("ShowUILoadingAds"), std::vector<std::string>{"click_item_ingredient"});
    EXPECT_EQ(manager->itemSpawnPos->childCount(), 1);

    // The null network never grants the reward: the item stays locked and nothing is placed.
    ButtonFor(*ui->ToppingParent, cherry)->Button->Press();
    ButtonFor(*ui->GlassParent, flute)->Button->Press();
    EXPECT_EQ(AdPlaces("ShowReward"),
              (std::vector<std::string>{"unlock_item_ingredient", "unlock_glass"}));
    EXPECT_FALSE(cherry.IsUnlock);
    EXPECT_FALSE(flute.IsUnlock);
    EXPECT_EQ(manager->itemSpawnPos->childCount(), 1);
    // Gives a glass swap time to show before checking that the mug is still in the slot.
    rt.frame();
    EXPECT_EQ(glassManager->transform().GetChild(0).gameObject().name, "mug(Clone)");
}

TEST_F(LevelTest, ALockedGlassIsUnlockedByTheRewardAndPutInTheSlot) {
    EventCounter<GameEvents::OnSelectItem> selected;
    Launch(Recipe({&cola}));
    selected.seen.clear();
    ButtonFor(*ui->GlassParent, flute)->Button->Press();
    rt.frame();
    EXPECT_TRUE(flute.IsUnlock);
    EXPECT_TRUE(Contains(StoredUnlocks(), "flute"));
    // Read after a frame, so a count of one also shows that the earlier glass has left the slot.
    ASSERT_EQ(glassManager->transform().childCount(), 1);
    EXPECT_EQ(glassManager->transform().GetChild(0).gameObject().name, "flute(Clone)");
    ASSERT_EQ(selected.seen.size(), 1u);
    EXPECT_TRUE(selected.seen[0].IsDontShowInter);
}

// Follows two overlapping hides, each due 0.45 seconds after its call. The first is asked for at 0
// and due at 0.45, the second at 0.2 and due at 0.65. The list is still open at 0.43 and closed at
// 0.48. It is then reopened, but the second hide is not cancelled and closes it again before 0.68.
TEST_F(LevelTest, ListsOpenAtOnceAndCloseFortyFiveHundredthsOfARealSecondLater) {
    Launch(Recipe({&cola}));
    engine::Time::SetTimeScale(0);  // the delayed hide runs in real time
    GameObject& panel = ui->componentList->gameObject();
    panel.SetActive(false);
    ui->ToggleComponentList();
    EXPECT_TRUE(panel.activeSelf());
    ui->ToggleComponentList();
    rt.advance(0.2);
    ui->ToggleComponentList();  // still open: a second delayed hide
    rt.advance(0.23);
    EXPECT_TRUE(panel.activeSelf());
    rt.advance(0.05);
    EXPECT_FALSE(panel.activeSelf());
    ui->ToggleComponentList();  // reopened before the second hide is due
    EXPECT_TRUE(panel.activeSelf());
    rt.advance(0.2);
    EXPECT_FALSE(panel.activeSelf()) << "the second delayed hide still closes it";
    engine::Time::SetTimeScale(1);
}

// A tap while the interface is visible changes nothing. Once hidden, it stays hidden as time
// passes and returns on the next pointer down, without waiting for the release.
TEST_F(LevelTest, HiddenInterfaceComesBackOnTheNextTapOnly) {
    Launch(Recipe({&cola}));
    input->Queue(engine::InputEvent::PointerDown(0, {10, 10}));
    input->Queue(engine::InputEvent::PointerUp(0, {10, 10}));
    rt.frame();
    rt.frame();
    EXPECT_TRUE(hideButton->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1);

    ui->OnClickHideUI();
    EXPECT_TRUE(manager->isHideUI);
    EXPECT_FALSE(hideButton->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0);
    rt.advance(0.5);
    EXPECT_TRUE(manager->isHideUI);
    input->Queue(engine::InputEvent::PointerDown(0, {10, 10}));
    rt.frame();
    EXPECT_FALSE(manager->isHideUI);
    EXPECT_TRUE(hideButton->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1);
}

}  // namespace
}  // namespace gameplay::leveltest
