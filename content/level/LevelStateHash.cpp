/*
 * Feeds the level's placed items and ending tally to the engine's state hash through two named
 * hashers, registered on Awake and disconnected on OnDestroy. HashItems walks the glass slot, the
 * topping holder and the straw holder through HashChildren, while HashTally reads the stored
 * effect scores and then the current one. Both look their manager up afresh on every call and keep
 * no pointer between calls. A missing manager adds a marker string, so its absence changes the
 * hash too.
 */
#include "content/level/LevelStateHash.h"

#include "ending/GameEndingScoreManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/StateHash.h"
#include "engine/core/Transform.h"
#include "gameplay/Ingredient.h"
#include "gameplay/level/GameManager.h"
#include "gameplay/level/GlassManager.h"

namespace content::level {

namespace {

using engine::StateHasher;

/// The items under `holder`, in sibling order: the item's key and where it is.
void HashChildren(StateHasher& hasher, const engine::Transform* holder) {
    // -1 cannot be a child count, so a missing holder hashes differently from an empty one, which
    // adds 0.
    if (holder == nullptr) {
        hasher.Add(int64_t{-1});
        return;
    }
    // The count marks where one holder's list ends, so the same items split differently between
    // toppings and straws give another hash.
    hasher.Add(static_cast<int64_t>(holder->childCount()));
    for (int i = 0; i < holder->childCount(); ++i) {
        const engine::Transform& child = holder->GetChild(i);
        const auto* item = child.GetComponent<gameplay::Ingredient>();
        // A child without an Ingredient still adds "?", which keeps its place in the order.
        hasher.Add(item != nullptr ? std::string_view(item->Key()) : std::string_view("?"));
        engine::Vector3 p = child.position();
        hasher.Add(p.x, StateHasher::kPositionQuantum);
        hasher.Add(p.y, StateHasher::kPositionQuantum);
    }
}

void HashItems(StateHasher& hasher) {
    const gameplay::GameManager* game = gameplay::GameManager::instance();
    if (game == nullptr) {
        hasher.Add("no level");
        return;
    }
    const gameplay::GlassManager* glass = game->glassManager.Get();
    HashChildren(hasher, glass != nullptr ? &glass->transform() : nullptr);
    HashChildren(hasher, game->itemSpawnPos.Get());
    HashChildren(hasher, game->strawSpawnPos.Get());
}

void HashTally(StateHasher& hasher) {
    const auto* tally = ending::GameEndingScoreManager::Instance();
    if (tally == nullptr) {
        hasher.Add("no tally");
        return;
    }
    hasher.Add(static_cast<int64_t>(tally->AllEffectStore.size()));
    for (const auto& effect : tally->AllEffectStore) {
        hasher.Add(static_cast<int64_t>(effect.Type));
        hasher.Add(effect.Score, 1e-4);
    }
    hasher.Add(static_cast<int64_t>(tally->CurrentEffectScore.Type));
    hasher.Add(tally->CurrentEffectScore.Score, 1e-4);
}

}  // namespace

void LevelStateHash::Awake() {
    items_ = engine::StateHash::Register(kPlacedItems, HashItems);
    tally_ = engine::StateHash::Register(kEndingTally, HashTally);
}

void LevelStateHash::OnDestroy() {
    items_.Disconnect();
    tally_.Disconnect();
}

}  // namespace content::level
