#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/animation/PropertyChannel.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"

namespace engine {

class GameObject;

namespace detail {
/// The copy of a renderer's material that an animator writes, shared by the channels of one
/// renderer.
struct MaterialInstance {
    std::shared_ptr<Material> own;
};
using MaterialInstances = std::unordered_map<const Component*, std::shared_ptr<MaterialInstance>>;
}  // namespace detail

/// The properties clips may animate, by name, for each component type that registers them. One
/// per runtime (in its service table), with the engine's own built in:
/// - Transform: "localPosition", "localEulerAngles" (degrees), "localScale" (x, y, z channels);
///   "active", the object's own active flag (above 0.5 is active);
/// - SpriteRenderer: "color" (r, g, b, a), "opacity" (the colour's alpha), "enabled";
/// - MeshRenderer: "enabled", and its material's uniforms as "material.<uniform>" (a float) and
///   "material.<uniform>.r" to ".a" (a colour).
/// Other types register theirs at start-up, e.g. an interface group's "opacity":
///
///     AnimationBindings::Current().AddFloat<Group>("opacity",
///         [](const Group& g) { return g.alpha; }, [](Group& g, float v) { g.alpha = v; });
///
/// On an object with several components that have a property, the first in component order wins.
class AnimationBindings {
public:
    AnimationBindings();

    /// The current runtime's registry.
    static AnimationBindings& Current();

    /// `applies`, when given, narrows the binding to the components it accepts (checked when an
    /// animator binds its clips).
    template <class T>
    void AddFloat(std::string property, std::function<float(const T&)> get,
                  std::function<void(T&, float)> set, std::function<bool(const T&)> applies = {});
    template <class T>
    void AddVector3(std::string property, std::function<Vector3(const T&)> get,
                    std::function<void(T&, Vector3)> set);
    template <class T>
    void AddColor(std::string property, std::function<Color(const T&)> get,
                  std::function<void(T&, Color)> set);
    /// Components of type T whose material the "material." properties animate. The first write
    /// gives the component a copy of the material of its own, so others sharing it stay as
    /// they are.
    template <class T>
    void AddMaterial(std::function<std::shared_ptr<Material>&(T&)> slot);

    /// The channels `property` names on `target`: one, or every channel of a vector or colour
    /// named without one. Empty when no component of target has the property.
    std::vector<PropertyChannel> Resolve(GameObject& target, std::string_view property,
                                         detail::MaterialInstances& instances) const;

private:
    struct Entry {
        std::string property;
        std::shared_ptr<const detail::PropertyAccess> access;
    };
    struct MaterialSlot {
        std::function<bool(const Component&)> accepts;
        std::function<std::shared_ptr<Material>&(Component&)> slot;
    };

    template <class T>
    static std::function<bool(const Component&)> Accepts() {
        static_assert(std::is_base_of_v<Component, T>, "bindings are for components");
        return [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    }
    void Add(std::string property, detail::PropertyAccess access);
    /// A value of several float channels (a vector, a colour), read and written whole.
    template <class T, class V>
    void AddChannels(std::string property, int channels, std::function<V(const T&)> get,
                     std::function<void(T&, V)> set, float& (*channel)(V&, int));
    std::vector<PropertyChannel> ResolveMaterial(GameObject& target, std::string_view uniform,
                                                 detail::MaterialInstances& instances) const;

    std::vector<Entry> entries_;
    std::vector<MaterialSlot> materials_;
};

namespace detail {
float& VectorChannel(Vector3& v, int channel);
float& ColorChannel(Color& c, int channel);
}  // namespace detail

template <class T>
void AnimationBindings::AddFloat(std::string property, std::function<float(const T&)> get,
                                 std::function<void(T&, float)> set,
                                 std::function<bool(const T&)> applies) {
    detail::PropertyAccess access;
    access.accepts = Accepts<T>();
    if (applies) {
        access.accepts = [applies](const Component& c) {
            const auto* t = dynamic_cast<const T*>(&c);
            return t != nullptr && applies(*t);
        };
    }
    access.get = [get](Component& c, int) { return get(static_cast<T&>(c)); };
    access.set = [set](Component& c, int, float v) { set(static_cast<T&>(c), v); };
    Add(std::move(property), std::move(access));
}

template <class T, class V>
void AnimationBindings::AddChannels(std::string property, int channels,
                                    std::function<V(const T&)> get, std::function<void(T&, V)> set,
                                    float& (*channel)(V&, int)) {
    detail::PropertyAccess access;
    access.accepts = Accepts<T>();
    access.channels = channels;
    access.get = [get, channel](Component& c, int ch) {
        V v = get(static_cast<T&>(c));
        return channel(v, ch);
    };
    access.set = [get, set, channel](Component& c, int ch, float value) {
        T& t = static_cast<T&>(c);
        V v = get(t);
        channel(v, ch) = value;
        set(t, v);
    };
    Add(std::move(property), std::move(access));
}

template <class T>
void AnimationBindings::AddVector3(std::string property, std::function<Vector3(const T&)> get,
                                   std::function<void(T&, Vector3)> set) {
    AddChannels<T, Vector3>(std::move(property), 3, std::move(get), std::move(set),
                            &detail::VectorChannel);
}

template <class T>
void AnimationBindings::AddColor(std::string property, std::function<Color(const T&)> get,
                                 std::function<void(T&, Color)> set) {
    AddChannels<T, Color>(std::move(property), 4, std::move(get), std::move(set),
                          &detail::ColorChannel);
}

template <class T>
void AnimationBindings::AddMaterial(std::function<std::shared_ptr<Material>&(T&)> slot) {
    materials_.push_back({Accepts<T>(), [slot](Component& c) -> std::shared_ptr<Material>& {
                              return slot(static_cast<T&>(c));
                          }});
}

}  // namespace engine
