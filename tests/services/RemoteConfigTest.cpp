/*
 * Checks how configuration reads are answered before and after remote values arrive. Until
 * ActivateRemoteValues is called, reads come from the built-in table; afterwards the remote text
 * wins and is converted to a number or boolean when it is read. A read that cannot be answered
 * gives a fallback and writes an error line naming the key, so several tests check the returned
 * value and the captured log together. The fixture supplies a runtime with one provider component,
 * while the last test starts without a provider to reach the static reads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/testing/TestRuntime.h"
#include "services/FirebaseRemoteConfigProvider.h"

namespace {

using services::FirebaseRemoteConfigProvider;
using Value = FirebaseRemoteConfigProvider::DefaultValue;

class RemoteConfigTest : public ::testing::Test {
protected:
    // Must stay above provider: members are initialised in declaration order, and provider's
    // initialiser calls rt.Create.
    engine::testing::TestRuntime rt;
    // A reference only. The component belongs to an object created in rt, so it must not be used
    // once rt is gone.
    FirebaseRemoteConfigProvider& provider =
        *rt.Create("RemoteConfig").AddComponent<FirebaseRemoteConfigProvider>();
};

TEST_F(RemoteConfigTest, CreationFillsTheFourteenDefaultsInTableOrder) {
    // Vectors compare element by element, so moving an entry fails this test just as changing a
    // value does. Numbers are spelled int64_t so that they are held as integers and not as
    // booleans, a difference the typed reads depend on.
    const std::vector<std::pair<std::string, Value>> expected = {
        {"is_enable_app_open_ad", true},
        {"interval_app_open_ad", int64_t{20}},
        {"interval_inter_ad", int64_t{20}},
        {"is_enable_custom_sort_ingredient", false},
        {"delay_show_inter_first_play", int64_t{30}},
        {"is_network_require", true},
        {"level_to_unlock_decorate_room_mode", int64_t{3}},
        {"enable_interleaved_inter_task", false},
        {"is_enable_ump", false},
        {"is_enable_collapsible_banner", true},
        {"is_switch_mrec_to_collapsible", false},
        {"inter_ui_loading_type", int64_t{1}},
        {"capping_time_collap_banner", int64_t{20}},
        {"is_enable_inter_on_button", true},
    };
    EXPECT_EQ(provider.defaults, expected);
    EXPECT_FALSE(provider.isActived);
}

TEST_F(RemoteConfigTest, AccessorsAnswerTheBuiltInDefaultsBeforeActivation) {
    EXPECT_TRUE(provider.is_enable_app_open_ad());
    EXPECT_EQ(provider.interval_app_open_ad(), 20);
    EXPECT_EQ(provider.interval_inter_ad(), 20);
    EXPECT_FALSE(provider.is_enable_custom_sort_ingredient());
    EXPECT_EQ(provider.delay_show_inter_first_play(), 30);
    EXPECT_TRUE(provider.is_network_require());
    EXPECT_EQ(provider.level_to_unlock_decorate_room_mode(), 3);
    EXPECT_FALSE(provider.enable_interleaved_inter_task());
    EXPECT_FALSE(provider.is_enable_ump());
    EXPECT_TRUE(provider.is_enable_collapsible_banner());
    EXPECT_FALSE(provider.is_switch_mrec_to_collapsible());
    EXPECT_EQ(provider.inter_ui_loading_type(), 1);
    // The last two keys are read through the generic getters with the provider's key constants,
    // not through an accessor of their own.
    EXPECT_EQ(provider.GetLong(FirebaseRemoteConfigProvider::capping_time_collap_banner), 20);
    EXPECT_TRUE(provider.GetBool(FirebaseRemoteConfigProvider::is_enable_inter_on_button));
}

// With no usable default the answer is the empty value of the type asked for: 0, false or an empty
// string. With bad remote text the built-in default answers instead, so "two" gives 1 and "maybe"
// gives true. An exception from any read would fail the test.
TEST_F(RemoteConfigTest, AReadThatCannotBeAnsweredFallsBackWithAnErrorLineInsteadOfRaising) {
    struct Case {
        const char* name;
        bool activated;
        // Returns true when the read gave the expected fallback, which lets reads of different
        // types share one table.
        std::function<bool()> check;
        const char* logged;
    };
    // Cases that need activation stay last. The provider is shared by the whole loop and nothing
    // here deactivates it, so a case placed after them would no longer test the state before
    // activation.
    const Case cases[] = {
        {"no built-in default", false, [this] { return provider.level_to_start_show_ad() == 0; },
         "level_to_start_show_ad"},
        {"no text default", false, [this] { return provider.level_design_order().empty(); },
         "level_design_order"},
        {"default stored as a number", false,
         [this] { return !provider.GetBool("interval_inter_ad"); }, "interval_inter_ad"},
        {"default stored as a boolean", false,
         [this] { return provider.GetLong("is_enable_ump") == 0; }, "is_enable_ump"},
        {"remote text not a number", true, [this] { return provider.inter_ui_loading_type() == 1; },
         "inter_ui_loading_type"},
        {"remote text not a boolean", true,
         [this] { return provider.is_enable_collapsible_banner(); },
         "is_enable_collapsible_banner"},
    };
    for (const Case& c : cases) {
        if (c.activated) {
            provider.ActivateRemoteValues(
                {{"inter_ui_loading_type", "two"}, {"is_enable_collapsible_banner", "maybe"}});
        }
        // Opened after activation, so the error line found below was written by the read itself.
        engine::LogCapture log;
        EXPECT_TRUE(c.check()) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
    }
}

// These accessors carry a fallback separate from the table. interval_inter_ad shows it: its
// built-in default is 20, yet unreadable remote text gives 30. For the other two keys the fallback
// equals the table's value.
TEST_F(RemoteConfigTest, GuardedIntervalsAnswerTheirOwnFallbackWhenTheRemoteTextIsNotANumber) {
    struct Case {
        const char* key;
        // A pointer to a const accessor, so that one loop can call a different method for each
        // row.
        int64_t (FirebaseRemoteConfigProvider::*read)() const;
        int64_t fallback;
    };
    const Case cases[] = {
        {"interval_inter_ad", &FirebaseRemoteConfigProvider::interval_inter_ad, 30},
        {"interval_app_open_ad", &FirebaseRemoteConfigProvider::interval_app_open_ad, 20},
        {"delay_show_inter_first_play", &FirebaseRemoteConfigProvider::delay_show_inter_first_play,
         30},
    };
    for (const Case& c : cases) {
        provider.ActivateRemoteValues({{c.key, "soon"}});
        engine::LogCapture log;
        EXPECT_EQ((provider.*c.read)(), c.fallback) << c.key;
        EXPECT_TRUE(log.Contains(c.key)) << "the error reaches the platform log";
    }
}

TEST_F(RemoteConfigTest, ActivatedValuesWinAndAbsentKeysAnswerTheHandedOverDefaults) {
    // Remote values are handed over as text. Two of them differ from the table (45 against 20,
    // false against true), so a read that ignored the remote value would fail below.
    provider.ActivateRemoteValues({{"interval_inter_ad", "45"},
                                   {"is_enable_inter_on_button", "false"},
                                   {"level_design_order", "1,3,2"}});
    EXPECT_TRUE(provider.isActived);
    EXPECT_EQ(provider.interval_inter_ad(), 45);
    EXPECT_FALSE(provider.GetBool(FirebaseRemoteConfigProvider::is_enable_inter_on_button));
    EXPECT_EQ(provider.level_design_order(), "1,3,2");
    EXPECT_EQ(provider.interval_app_open_ad(), 20) << "absent remotely: the built-in default";
    EXPECT_EQ(provider.level_to_start_show_ad(), 0) << "no default: the service's empty value";
}

// Uses TEST and not the fixture, because the fixture would already have created a provider.
TEST(RemoteConfigReadTest, WithoutAProviderStaticReadsUseTheBuiltInTable) {
    engine::testing::TestRuntime rt;
    EXPECT_TRUE(FirebaseRemoteConfigProvider::ReadBool("is_enable_inter_on_button"));
    EXPECT_EQ(FirebaseRemoteConfigProvider::ReadLong("capping_time_collap_banner"), 20);
    // A key with no table entry reads as false and does not raise.
    EXPECT_FALSE(FirebaseRemoteConfigProvider::ReadBool("no_such_key"));

    // Once a provider exists the static read goes through it: the key that gave true above now
    // gives the remote false.
    auto& provider = *rt.Create("RemoteConfig").AddComponent<FirebaseRemoteConfigProvider>();
    provider.ActivateRemoteValues({{"is_enable_inter_on_button", "false"}});
    EXPECT_FALSE(FirebaseRemoteConfigProvider::ReadBool("is_enable_inter_on_button"));
}

}  // namespace
