/*
 * Shows that a settings store wrapped round the player's own notes each value as the session first
 * read it, and that a store rebuilt from those notes reaches the same hash when the same actions
 * are repeated. Play is that session: it runs once on the recording store and once on the rebuilt
 * one.
 */
#include "app/SessionSettingsStore.h"

#include <gtest/gtest.h>

#include "engine/settings/MemorySettingsStore.h"

namespace {

uint64_t HashOf(const app::SessionSettingsStore& store) {
    engine::StateHasher h;
    store.HashInto(h);
    return h.value();
}

/// What a session does with the store: reads an unlock, writes over a score, adds a key.
void Play(engine::SettingsStore& store) {
    // The reads happen before the write: 10 + 1 is stored as 11, while the initial values keep the
    // 10.
    store.SetInt("score", store.GetInt("score") + store.GetInt("unlock_ingredient"));
    store.SetString("last", store.GetString("last") + "x");
    // Written but not read first, so volume has no initial value to record.
    store.SetFloat("volume", 0.25f);
    store.HasKey("never_there");
}

TEST(SessionSettingsStoreTest, AReplayStartingFromTheInitialValuesEndsWithTheSameStoredState) {
    auto player = std::make_unique<engine::MemorySettingsStore>();
    player->SetInt("score", 10);
    player->SetInt("unlock_ingredient", 1);
    player->SetString("last", "a");
    player->SetString("untouched", "stays out of the hash");
    app::SessionSettingsStore recorded(std::move(player));
    Play(recorded);
    EXPECT_EQ(recorded.GetInt("score"), 11);

    nlohmann::json initial = recorded.InitialValues();
    EXPECT_EQ(initial, (nlohmann::json{{"score", {{"int", 10}}},
                                       {"unlock_ingredient", {{"int", 1}}},
                                       {"last", {{"string", "a"}}}}))
        << "values as first read, before the session wrote them; keys it never read stay out";

    auto replay = app::SessionSettingsStore::FromJson(initial);
    Play(*replay);
    EXPECT_EQ(replay->GetString("last"), "ax");
    // The player's store also holds "untouched" and the rebuilt one does not, so equal hashes mean
    // that key is left out.
    EXPECT_EQ(HashOf(*replay), HashOf(recorded));
    // One value now differs, 12 against 11, which shows that the hash covers values and not just
    // keys.
    replay->SetInt("score", 12);
    EXPECT_NE(HashOf(*replay), HashOf(recorded));
}

TEST(SessionSettingsStoreTest, BadEntriesInARecordingAreSkipped) {
    // Only the first entry pairs a known type name with a value; a bare string and an unknown type
    // are dropped without an error.
    auto store = app::SessionSettingsStore::FromJson(
        {{"ok", {{"float", 0.5}}}, {"bad", "plain"}, {"odd", {{"bool", true}}}});
    EXPECT_FLOAT_EQ(store->GetFloat("ok"), 0.5f);
    EXPECT_FALSE(store->HasKey("bad"));
    EXPECT_FALSE(store->HasKey("odd"));
    EXPECT_NO_THROW(app::SessionSettingsStore::FromJson(nlohmann::json::array()));
}

}  // namespace
