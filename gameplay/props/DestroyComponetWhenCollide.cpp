#include "gameplay/props/DestroyComponetWhenCollide.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "gameplay/Ingredient.h"
#include "gameplay/level/GameManager.h"
#include "liquid/MetaballParticleClass.h"

namespace gameplay {

void DestroyComponetWhenCollide::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& entering = other.gameObject();
    if (entering.CompareTag(liquid::MetaballParticleClass::kLiquidTag)) {
        entering.SetActive(false);
        if (auto* particle = entering.GetComponent<liquid::MetaballParticleClass>()) {
            particle->SetActive(false);
        }
    } else if (engine::GameObject* topping = ToppingOf(entering)) {
        if (topping->IsPendingDestroy()) return;  // a second collider of the same topping
        engine::Destroy(*topping);
    } else {
        return;
    }
    if (GameManager* game = GameManager::instance()) {
        game->IsDestroyWater = true;
        game->CheckGlassEmpty();
    }
}

engine::GameObject* DestroyComponetWhenCollide::ToppingOf(engine::GameObject& entering) {
    if (auto* item = entering.GetComponentInParent<Ingredient>()) {
        // A straw may sit under the toppings' spawn point too, so the type decides first.
        return item->IngredientType == IngredientType::Topping ? &item->gameObject() : nullptr;
    }
    // A placed topping without its catalogue part is still a child of the spawn point.
    GameManager* game = GameManager::instance();
    engine::Transform* spawn = game != nullptr ? game->itemSpawnPos.Get() : nullptr;
    if (spawn == nullptr) return nullptr;
    for (engine::GameObject* o = &entering; o != nullptr; o = o->parent()) {
        if (o->parent() == &spawn->gameObject()) return o;
    }
    return nullptr;
}

}  // namespace gameplay
