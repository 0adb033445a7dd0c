#pragma once

#include "core/TypeName.h"
#include "engine/core/Log.h"
#include "presentation/menus/MenuManager.h"
#include "presentation/menus/ScreenInstance.h"

namespace presentation::menus::detail {

/// The live screen of class T shown again, or a new one made by `create(manager)` from its
/// template. Null, logged, without a manager or a template of T: a button press that opens a
/// screen must never throw.
template <class T, class Create>
T* ShowOrCreate(Create&& create) {
    MenuManager* manager = MenuManager::Instance();
    if (manager == nullptr) {
        engine::Log::Error("Cannot open " + core::ShortTypeName<T>() + ": no MenuManager");
        return nullptr;
    }
    if (T* instance = ScreenInstance<T>::Get()) {
        instance->gameObject().SetActive(true);
        return instance;
    }
    try {
        return create(*manager);
    } catch (const MissingReferenceException& e) {
        engine::Log::Error(e.what());
        return nullptr;
    }
}

}  // namespace presentation::menus::detail
