#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace gameplay {

/// Turns entries 1 to n-1 of `pool` into copies of entry 0, beside it. An empty pool or a missing
/// first entry leaves the pool as it is and says so: the prop then simply has no sound or steam.
template <class T>
void FillWithCopiesOfFirst(std::vector<engine::Ref<T>>& pool, std::string_view owner) {
    if (pool.empty()) {
        engine::Log::Warning(std::string(owner) + ": no effect to copy, the list is empty");
        return;
    }
    T* first = pool[0].Get();
    if (first == nullptr) {
        engine::Log::Warning(std::string(owner) + ": the first effect is missing, nothing copied");
        return;
    }
    for (size_t i = 1; i < pool.size(); ++i)
        pool[i] = engine::Instantiate(*first, first->transform().parent());
}

/// The first entry of `pool` that is set and not playing, or null.
template <class T>
T* FirstIdle(const std::vector<engine::Ref<T>>& pool) {
    for (const auto& ref : pool) {
        if (T* item = ref.Get(); item != nullptr && !item->isPlaying()) return item;
    }
    return nullptr;
}

}  // namespace gameplay
