#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Signal.h"

namespace engine {

/// The current runtime's named assets: textures, sprites, fonts, clips, parsed data, anything
/// held by a shared pointer. Type-erased, so this library needs none of the libraries whose
/// types it holds. A name holds one asset of one type; registering a name again replaces it.
/// Entries live in the runtime's service table, so a new runtime starts with none. `T` and
/// `const T` name the same type: a sprite registered const is found as `UiSprite`.
class AssetRegistry {
public:
    template <class T>
    using Maker = std::function<std::shared_ptr<T>()>;

    template <class T>
    static void Register(const std::string& name, std::shared_ptr<T> asset) {
        Put(name, typeid(T), std::const_pointer_cast<std::remove_cv_t<T>>(std::move(asset)), {});
    }

    /// Made on the first Find (procedural pictures and sounds cost only when used). A maker that
    /// returns null is logged and tried again on the next Find.
    template <class T>
    static void RegisterMaker(const std::string& name, Maker<T> maker) {
        Put(name, typeid(T), nullptr, [maker = std::move(maker)]() -> std::shared_ptr<void> {
            if (!maker) return nullptr;
            return std::const_pointer_cast<std::remove_cv_t<T>>(maker());
        });
    }

    /// Null, with a log line naming the asset, when the name is unknown or holds another type.
    template <class T>
    static std::shared_ptr<T> Find(const std::string& name) {
        return std::static_pointer_cast<T>(Get(name, typeid(T), true));
    }

    /// Like Find, without the log line: for callers that have a fallback of their own.
    template <class T>
    static std::shared_ptr<T> TryFind(const std::string& name) {
        return std::static_pointer_cast<T>(Get(name, typeid(T), false));
    }

    /// Whether `name` is registered with type T (a maker counts, made or not).
    template <class T>
    static bool Has(const std::string& name) {
        return HasOfType(name, typeid(T));
    }

    /// Called each time an asset of type T becomes available under a name: when it is
    /// registered, or when its maker makes it. For code that waits for a picture or an atlas.
    template <class T>
    [[nodiscard]] static Connection OnAvailable(
        std::function<void(const std::string&, const std::shared_ptr<T>&)> slot) {
        return Subscribe(typeid(T), [slot = std::move(slot)](const std::string& name,
                                                             const std::shared_ptr<void>& asset) {
            slot(name, std::static_pointer_cast<T>(asset));
        });
    }

    static bool Contains(const std::string& name);
    /// False when the name was not registered.
    static bool Remove(const std::string& name);
    /// Sorted.
    static std::vector<std::string> Names();

private:
    using ErasedMaker = std::function<std::shared_ptr<void>()>;
    static void Put(const std::string& name, std::type_index type, std::shared_ptr<void> asset,
                    ErasedMaker maker);
    static std::shared_ptr<void> Get(const std::string& name, std::type_index type, bool logMiss);
    static bool HasOfType(const std::string& name, std::type_index type);
    using ErasedSlot = std::function<void(const std::string&, const std::shared_ptr<void>&)>;
    static Connection Subscribe(std::type_index type, ErasedSlot slot);
};

}  // namespace engine
