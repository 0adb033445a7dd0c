/*
 * Tests how the item catalogue and its unlocks are stored, loaded and seeded, along with the play
 * counter, the game mode label and the text form of a score. The catalogue tests set up stored
 * settings, call Launch to build the owning component and run a frame, then compare each item's
 * flag with the stored list. Two settings work together: first_data tells whether the start
 * unlocks were already given, and unlock_ingredient holds the keys as a JSON array.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/EventManager.h"
#include "engine/core/Objects.h"
#include "engine/settings/MemorySettingsStore.h"
#include "engine/settings/Settings.h"
#include "engine/testing/TestRuntime.h"
#include "gameplay/GameEvents.h"
#include "gameplay/GameGlobalStatic.h"
#include "gameplay/ManagerGameDontDestroy.h"
#include "gameplay/SaveManager.h"

namespace {

using namespace gameplay;
using engine::GameObject;
using engine::Ref;
using engine::Settings;
using engine::testing::TestRuntime;

/// A small catalogue: two toppings, two glasses, a straw and a custom item.
class CatalogueTest : public ::testing::Test {
protected:
    // Makes an item as an asset object, apart from the scene objects that Launch creates. The key
    // given here is the name that appears in the stored list.
    Ingredient& Item(const std::string& key, IngredientType type, bool atStart) {
        GameObject& o = rt.runtime().CreateAssetObject(key);
        auto& i = *o.AddComponent<Ingredient>();
        i.IngredientType = type;
        i.UnlockAtStart = atStart;
        return i;
    }

    /// Builds the owner as a scene would, then lets it start.
    ManagerGameDontDestroy& Launch() {
        GameObject& o = rt.Create("ManagerGame");
        auto& m = *o.AddComponent<ManagerGameDontDestroy>();
        m.ComponentList = {Ref<Ingredient>(ice), Ref<Ingredient>(cherry)};
        m.glassList = {Ref<Ingredient>(mug), Ref<Ingredient>(flute)};
        m.StrawList = {Ref<Ingredient>(straw)};
        m.CustomList = {Ref<Ingredient>(secret)};
        rt.frame();
        return m;
    }

    // Parsing throws on an empty or malformed value, so a test that calls this also demands that a
    // readable array was stored.
    std::vector<std::string> Stored() {
        return nlohmann::json::parse(Settings::GetString("unlock_ingredient"))
            .get<std::vector<std::string>>();
    }

    // Must stay ahead of the items: members are initialised in this order, and each Item call
    // creates its object in the runtime.
    TestRuntime rt;
    Ingredient& ice = Item("ice", IngredientType::Topping, false);
    Ingredient& cherry = Item("cherry", IngredientType::Topping, true);
    Ingredient& mug = Item("mug", IngredientType::Glass, true);
    Ingredient& flute = Item("flute", IngredientType::Glass, false);
    Ingredient& straw = Item("straw_red", IngredientType::Straw, true);
    Ingredient& secret = Item("secret", IngredientType::Topping, true);
};

TEST_F(CatalogueTest, FirstLaunchStoresStartUnlocksInSectionOrder) {
    Launch();
    // The sections run toppings, glasses, straws, custom. Those marked for the start give cherry,
    // mug, straw_red and secret, while ice and flute are passed over.
    EXPECT_EQ(Stored(), (std::vector<std::string>{"cherry", "mug", "straw_red", "secret"}));
    EXPECT_EQ(Settings::GetInt("first_data"), 1);
    EXPECT_TRUE(cherry.IsUnlock);
    EXPECT_TRUE(mug.IsUnlock);
    EXPECT_FALSE(ice.IsUnlock);
    EXPECT_FALSE(flute.IsUnlock);
    EXPECT_EQ(Settings::GetString("unlock_ingredient"), R"(["cherry","mug","straw_red","secret"])")
        << "compact JSON";
}

TEST_F(CatalogueTest, LaterLaunchIgnoresUnlockAtStartAndTrustsStoredKeys) {
    Settings::SetInt("first_data", 1);
    Settings::SetString("unlock_ingredient", R"(["flute","gone_item"])");
    Launch();
    EXPECT_TRUE(flute.IsUnlock);
    EXPECT_FALSE(cherry.IsUnlock) << "a new UnlockAtStart item stays locked for an existing player";
    // The key that matches no item stays in the list, so loading must not drop it.
    EXPECT_EQ(Stored(), (std::vector<std::string>{"flute", "gone_item"}));
}

TEST_F(CatalogueTest, EmptyStoredValuesGiveAnEmptyList) {
    for (const char* stored : {"", "[]"}) {
        Settings::SetInt("first_data", 1);
        Settings::SetString("unlock_ingredient", stored);
        auto& m = Launch();
        EXPECT_TRUE(m.unlockedIngredients.empty()) << stored;
        EXPECT_FALSE(cherry.IsUnlock);
        // Removes this round's owner, so the next round launches without it.
        engine::DestroyImmediate(m.gameObject());
    }
}

TEST_F(CatalogueTest, UnreadableStoredValueIsKeptAsideNotLost) {
    engine::LogCapture log;
    Settings::SetInt("first_data", 1);
    Settings::SetString("unlock_ingredient", "{not json");
    auto& m = Launch();
    EXPECT_TRUE(m.unlockedIngredients.empty());
    EXPECT_EQ(Settings::GetString("unlock_ingredient_unreadable"), "{not json");
    EXPECT_TRUE(log.Contains("not a JSON array"));
    // The next unlock starts a fresh list in place of the unreadable text, whose copy is already
    // under the other key.
    m.UnlockComponent(ice);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"ice"}));
}

TEST_F(CatalogueTest, UnlockRaisesTheEventFirstThenStoresEvenWhenAlreadyUnlocked) {
    auto& m = Launch();
    std::vector<std::string> seen;
    // Notes the item's flag at the moment of the event. On the first unlock it still reads locked,
    // which shows that the event comes before the change.
    core::EventManager::Instance().AddListener<UnlockIngredientEvent>(
        core::EventDelegate<UnlockIngredientEvent>(
            this, "unlock", [&](const UnlockIngredientEvent& e) {
                seen.push_back(e.IngredientUnlock->Key() +
                               (e.IngredientUnlock->IsUnlock ? " unlocked" : " locked"));
            }));
    m.UnlockComponent(ice);
    m.UnlockItems(ice);
    EXPECT_EQ(seen, (std::vector<std::string>{"ice locked", "ice unlocked"}));
    EXPECT_TRUE(ice.IsUnlock);
    // Nothing filters repeats: two unlocks of ice leave its key in the list twice.
    EXPECT_EQ(Stored(),
              (std::vector<std::string>{"cherry", "mug", "straw_red", "secret", "ice", "ice"}));
}

TEST_F(CatalogueTest, PlayCounterCountsUp) {
    EXPECT_EQ(SaveManager::GetPlayTimes(), 0);
    SaveManager::IncreasePlayTimes();
    SaveManager::IncreasePlayTimes();
    EXPECT_EQ(SaveManager::GetPlayTimes(), 2);
    EXPECT_EQ(Settings::GetInt("play_times"), 2);
    // At the largest int another increment would overflow, so the counter has to stop there.
    Settings::SetInt("play_times", std::numeric_limits<int>::max());
    SaveManager::IncreasePlayTimes();
    EXPECT_EQ(SaveManager::GetPlayTimes(), std::numeric_limits<int>::max()) << "stays at the top";
}

/// Takes a number of writes, then fails every one, as a launch cut short would.
class CutShortStore : public engine::MemorySettingsStore {
public:
    int writesLeft = 0;
    void Write(std::string_view key, engine::SettingValue value) override {
        // The count is tested before it drops: with writesLeft at 1 the first write goes through,
        // and the second finds 0 and throws. Reading is unaffected.
        if (writesLeft-- <= 0) throw std::runtime_error("the launch was cut short");
        MemorySettingsStore::Write(key, std::move(value));
    }
};

TEST_F(CatalogueTest, AFirstLaunchCutShortAfterOneWriteStillSeedsTheNextLaunch) {
    auto store = std::make_unique<CutShortStore>();
    // Taken before the pointer is moved away, so the test can still change the limit after
    // Settings owns the store.
    CutShortStore& cut = *store;
    cut.writesLeft = 1;
    Settings::Use(std::move(store));
    {
        engine::LogCapture quiet;  // the failed write is logged by the lifecycle
        engine::DestroyImmediate(Launch().gameObject());
    }
    // Only one write landed. Had that been first_data, this launch would take the start unlocks as
    // already given and the four keys would be missing.
    cut.writesLeft = 1000;
    auto& m = Launch();
    for (const char* seed : {"cherry", "mug", "straw_red", "secret"}) {
        EXPECT_TRUE(m.IsUnlocked(seed)) << seed;
    }
    EXPECT_EQ(Settings::GetInt("first_data"), 1);
}

TEST_F(CatalogueTest, TheModeLabelBelongsToTheRuntime) {
    EXPECT_EQ(GameGlobalStatic::CurrentGameMode(), "normal");
    // The call returns a reference to the current runtime's label, so assigning through it changes
    // that runtime only.
    GameGlobalStatic::CurrentGameMode() = "buffet";
    {
        // While this second runtime exists it is the current one and starts with its own label;
        // when it ends, the first is current again with its value intact.
        TestRuntime next;
        EXPECT_EQ(GameGlobalStatic::CurrentGameMode(), "normal");
    }
    EXPECT_EQ(GameGlobalStatic::CurrentGameMode(), "buffet");
}

TEST(EffectScoreTest, TextFormIsNameDashShortestNumber) {
    struct Case {
        EffectScore s;
        const char* text;
    };
    // The number is as short as it can be, so 0.1f gives 0.1 with no trailing digits and 2 has no
    // decimal point. A negative score keeps its sign after the dash.
    for (const Case& c :
         {Case{{EndingType::Zombie, 1.5f}, "Zombie - 1.5"}, Case{{EndingType::None, 0}, "None - 0"},
          Case{{EndingType::Hot, 2}, "Hot - 2"}, Case{{EndingType::Cold, 0.1f}, "Cold - 0.1"},
          Case{{EndingType::Flash, -3.25f}, "Flash - -3.25"}}) {
        EXPECT_EQ(c.s.ToString(), c.text);
    }
}

}  // namespace
