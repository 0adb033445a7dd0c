/*
 * Exercises integer balances stored in engine::Settings under one key per currency type, together
 * with the plain and the counting label that display them. A change made through CurrencySystem
 * updates the stored total and announces OnCurrencyChange, and the labels react to that event.
 * Labels need a frame after creation before their text is checked. The fixture pins the culture to
 * en-US, because the expected strings use comma grouping.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/EventManager.h"
#include "engine/settings/Settings.h"
#include "engine/testing/TestRuntime.h"
#include "engine/text/Culture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/currency/CurrencySystem.h"
#include "presentation/currency/LabelCurrency.h"
#include "presentation/currency/LabelCurrencyTween.h"

namespace presentation::currency {
namespace {

class CurrencyTest : public ::testing::Test {
protected:
    template <class Label>
    Label& MakeLabel(int type) {
        // The label and its Text sit on the same object, which is how TextOf gets from one to the
        // other. The type is set after AddComponent returns, so callers run a frame before relying
        // on the text.
        auto& canvas = runtime.Create("canvas");
        auto& object = engine::RectTransform::Create("label", canvas).gameObject();
        object.AddComponent<engine::Text>();
        auto label = object.AddComponent<Label>();
        label->type = type;
        return *label;
    }
    std::string TextOf(const engine::Component& label) {
        return label.GetComponent<engine::Text>()->text;
    }
    engine::testing::TestRuntime runtime;
    engine::ScopedCulture culture{"en-US"};
};

TEST_F(CurrencyTest, BalancesAreStoredPerTypeAndEveryChangeIsAnnounced) {
    std::vector<std::vector<int>> heard;
    core::EventManager::Instance().AddListener(
        core::EventDelegate<OnCurrencyChange>(&heard, "record", [&](const OnCurrencyChange& e) {
            heard.push_back({e.type, e.amount, e.total});
        }));
    EXPECT_EQ(CurrencySystem::GetCurrency(0), 0);  // a fresh install has nothing
    CurrencySystem::AddCurrency(0, 500);
    CurrencySystem::AddCurrency(0, -700);  // nothing stops a negative balance here
    CurrencySystem::SetCurrency(2, 42);
    // The fallback of 99 differs from the expected values, so a missing key would fail the check
    // and not pass by accident.
    EXPECT_EQ(engine::Settings::GetInt("currency_type_0", 99), -200);
    EXPECT_EQ(engine::Settings::GetInt("currency_type_2", 99), 42);
    EXPECT_EQ(CurrencySystem::GetTypeKeyPref(12), "currency_type_12");
    // AddCurrency announces the signed change and the resulting total: 500 - 700 gives {0, -700,
    // -200}. SetCurrency announces an amount of 0 and puts the new balance in the total.
    EXPECT_EQ(heard, (std::vector<std::vector<int>>{{0, 500, 500}, {0, -700, -200}, {2, 0, 42}}));
}

TEST_F(CurrencyTest, WithdrawTakesOnlyWhatTheBalanceCovers) {
    struct Case {
        int balance, amount;
        bool success;
        int after;
    } cases[] = {
        {100, 150, false, 100}, {100, 100, true, 0}, {100, 30, true, 70}, {100, -50, false, 100}};
    // An amount equal to the balance succeeds and leaves 0. A negative amount is refused, since
    // subtracting -50 from 100 would raise the balance to 150.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        CurrencySystem::SetCurrency(1, c.balance);
        // An empty optional tells a callback that was not called apart from one called with false.
        // WithDraw must report before it returns, as no frame is run here.
        std::optional<bool> reported;
        CurrencySystem::WithDraw(1, c.amount, [&](bool ok) { reported = ok; });
        ASSERT_TRUE(reported.has_value());
        EXPECT_EQ(*reported, c.success);
        EXPECT_EQ(CurrencySystem::GetCurrency(1), c.after);
    }
    // The last case was refused and left 100, so withdrawing 10 leaves 90.
    CurrencySystem::WithDraw(1, 10);  // without a callback
    EXPECT_EQ(CurrencySystem::GetCurrency(1), 90);
    EXPECT_TRUE(CurrencySystem::IsEnoughCurrency(1, 90));
    EXPECT_FALSE(CurrencySystem::IsEnoughCurrency(1, 91));
}

TEST_F(CurrencyTest, LabelShowsItsOwnBalanceGroupedOnAnyChange) {
    auto& fresh = MakeLabel<LabelCurrency>(9);
    auto& freshCount = MakeLabel<LabelCurrencyTween>(9);
    CurrencySystem::SetCurrency(0, 500);
    auto& label = MakeLabel<LabelCurrency>(0);
    runtime.frame();
    EXPECT_EQ(TextOf(fresh), "0");  // nothing stored yet
    EXPECT_EQ(TextOf(freshCount), "0");
    EXPECT_EQ(TextOf(label), "500");
    CurrencySystem::AddCurrency(0, 1000);
    EXPECT_EQ(TextOf(label), "1,500");
    // This writes the stored value without going through CurrencySystem. The event that follows
    // carries the total of type 3, so the label can show 2,500,000 only by reading its own balance
    // again.
    engine::Settings::SetInt("currency_type_0", 2500000);
    CurrencySystem::AddCurrency(3, 1);  // another type's change re-shows this one
    EXPECT_EQ(TextOf(label), "2,500,000");
}

TEST_F(CurrencyTest, ADestroyedLabelStopsListening) {
    auto& label = MakeLabel<LabelCurrency>(0);
    runtime.frame();
    // The frame after Destroy lets the removal take effect before the next change is announced.
    engine::Destroy(label.gameObject());
    runtime.frame();
    CurrencySystem::AddCurrency(0, 5);  // must not reach the freed label
    EXPECT_EQ(CurrencySystem::GetCurrency(0), 5);
}

TEST_F(CurrencyTest, CountingLabelRunsToTheNewBalanceAfterItsDelay) {
    CurrencySystem::SetCurrency(0, 100);
    auto& label = MakeLabel<LabelCurrencyTween>(0);
    label.delay = 0.5f;
    runtime.frame();
    EXPECT_EQ(TextOf(label), "100");
    CurrencySystem::AddCurrency(0, 900);
    // Measured from the change, the checks fall at 0.4 s, inside the 0.5 s delay, at 1.0 s, part
    // way through the count, and at 1.6 s, when it has finished.
    runtime.advance(0.4);
    EXPECT_EQ(TextOf(label), "100");  // still waiting out the delay
    runtime.advance(0.6);
    std::string midway = TextOf(label);
    EXPECT_NE(midway, "100");
    EXPECT_NE(midway, "1,000");
    runtime.advance(0.6);
    EXPECT_EQ(TextOf(label), "1,000");
    EXPECT_EQ(label.lastValue, 1000);
}

TEST_F(CurrencyTest, ASecondChangeWithinACountRestartsFromTheLastCompletedValue) {
    CurrencySystem::SetCurrency(0, 0);
    auto& label = MakeLabel<LabelCurrencyTween>(0);
    runtime.frame();
    CurrencySystem::AddCurrency(0, 1000);
    runtime.advance(0.5);
    EXPECT_NE(TextOf(label), "0");
    CurrencySystem::AddCurrency(0, 1000);
    runtime.frame();
    // The count in progress has not completed, so lastValue is still 0 and the new run goes from 0
    // to 2,000. Shortly after the restart the number must still be low.
    runtime.frame();
    // Restarted from 0, the value before the first change, not from the number shown.
    EXPECT_EQ(label.lastValue, 0);
    int shown = std::stoi(TextOf(label));
    EXPECT_LT(shown, 300);
    runtime.advance(1.1);
    EXPECT_EQ(TextOf(label), "2,000");
}

TEST_F(CurrencyTest, CountingOffLeavesTheTextAlone) {
    CurrencySystem::SetCurrency(0, 7);
    auto& label = MakeLabel<LabelCurrencyTween>(0);
    runtime.frame();
    // The balance becomes 17, but with counting off the label neither counts nor jumps to it.
    label.SetActiveTween(false);
    CurrencySystem::AddCurrency(0, 10);
    runtime.advance(1.5);
    EXPECT_EQ(TextOf(label), "7");
}

}  // namespace
}  // namespace presentation::currency
