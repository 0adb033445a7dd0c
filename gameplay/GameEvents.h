#pragma once

#include "core/EventDelegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "gameplay/Ingredient.h"

namespace gameplay {

/// An item button was pressed.
struct OnClickIngredientEvent : core::IEventParameterBase {
    engine::Ref<Ingredient> IngredientSelect;
};

/// Raised before the unlock is recorded.
struct UnlockIngredientEvent : core::IEventParameterBase {
    engine::Ref<Ingredient> IngredientUnlock;
};

/// A scored ingredient brings a visual effect.
struct SpawnIngredientVfxEvent : core::IEventParameterBase {
    engine::Ref<engine::GameObject> vfx;
};

struct GameEvents {
    struct OnSelectItem : core::IEventParameterBase {
        /// The item was placed right after a rewarded advert, or is the scene's first glass.
        bool IsDontShowInter = false;
    };
    struct OnSelectNewGlass : core::IEventParameterBase {};
    struct OnDrinkAllEvent : core::IEventParameterBase {};
    struct OnAllTaskComplete : core::IEventParameterBase {};
    struct OnShowBanner : core::IEventParameterBase {};
};

}  // namespace gameplay
