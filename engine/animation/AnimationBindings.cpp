/*
 * Turns the property names of animation tracks into channels that each read and write one float on
 * a component. Registration appends typed getters and setters to one list and material slots to
 * another, and Resolve searches them newest first, so a binding must be registered before the
 * lookup that needs it. Names starting with "material." take their own path, where the accessors
 * are built per lookup around the uniform's name. The caller passes in the table of material
 * copies, so separate lookups for one renderer write to the same copy.
 */
#include "engine/animation/AnimationBindings.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SpriteRenderer.h"

namespace engine {

namespace detail {

// Any index other than 0 and 1 falls through to z, so callers keep the channel within 0 to 2.
float& VectorChannel(Vector3& v, int channel) {
    return channel == 0 ? v.x : channel == 1 ? v.y : v.z;
}

// The order must match the letters "rgba" in ChannelIndex, where "b" gives 2.
float& ColorChannel(Color& c, int channel) {
    return channel == 0 ? c.r : channel == 1 ? c.g : channel == 2 ? c.b : c.a;
}

}  // namespace detail

namespace {

constexpr std::string_view kMaterialPrefix = "material.";

/// The channel a suffix names for a property of that many channels.
std::optional<int> ChannelIndex(std::string_view suffix, int channels) {
    // A letter's position is its channel: "y" of a vector gives 1, "a" of a colour gives 3. Other
    // channel counts get no letters, so a suffix on a plain float property is refused, as is "x"
    // on a colour.
    std::string_view names = channels == 3 ? "xyz" : channels == 4 ? "rgba" : "";
    if (suffix.size() != 1) return std::nullopt;
    auto at = names.find(suffix[0]);
    if (at == std::string_view::npos) return std::nullopt;
    return static_cast<int>(at);
}

void RegisterBuiltIns(AnimationBindings& b) {
    b.AddVector3<Transform>(
        "localPosition", [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, Vector3 v) { t.SetLocalPosition(v); });
    b.AddVector3<Transform>(
        "localEulerAngles", [](const Transform& t) { return t.localEulerAngles(); },
        [](Transform& t, Vector3 v) { t.SetLocalEulerAngles(v); });
    b.AddVector3<Transform>(
        "localScale", [](const Transform& t) { return t.localScale(); },
        [](Transform& t, Vector3 v) { t.SetLocalScale(v); });
    // The flag belongs to the object, yet it is bound through Transform because bindings attach to
    // components.
    b.AddFloat<Transform>(
        "active", [](const Transform& t) { return t.gameObject().activeSelf() ? 1.0f : 0.0f; },
        [](Transform& t, float v) {
            bool active = v > 0.5f;
            // SetActive is called only when the state changes, so a curve that repeats a value
            // does not trigger it again.
            if (t.gameObject().activeSelf() != active) t.gameObject().SetActive(active);
        });

    b.AddColor<SpriteRenderer>(
        "color", [](const SpriteRenderer& r) { return r.color; },
        [](SpriteRenderer& r, Color c) { r.color = c; });
    // Writes the same alpha as "color.a", so if both are animated the later write wins.
    b.AddFloat<SpriteRenderer>(
        "opacity", [](const SpriteRenderer& r) { return r.color.a; },
        [](SpriteRenderer& r, float v) { r.color.a = v; });
    b.AddFloat<SpriteRenderer>(
        "enabled", [](const SpriteRenderer& r) { return r.enabled() ? 1.0f : 0.0f; },
        [](SpriteRenderer& r, float v) { r.SetEnabled(v > 0.5f); });

    b.AddFloat<MeshRenderer>(
        "enabled", [](const MeshRenderer& r) { return r.enabled() ? 1.0f : 0.0f; },
        [](MeshRenderer& r, float v) { r.SetEnabled(v > 0.5f); });
    // The slot is returned by reference because Writable replaces the renderer's pointer with a
    // copy.
    b.AddMaterial<MeshRenderer>(
        [](MeshRenderer& r) -> std::shared_ptr<Material>& { return r.material; });
}

/// The renderer's own copy of its material, made on the first write.
Material* Writable(std::shared_ptr<Material>& slot, detail::MaterialInstance& instance) {
    if (slot == nullptr) return nullptr;
    // On the first write own is null, so the shared material is copied and the slot pointed at the
    // copy; later writes find both equal and reuse it. If the renderer is given another material
    // in between, the pointers differ again and the next write copies that one.
    if (slot != instance.own) {
        instance.own = std::make_shared<Material>(*slot);
        slot = instance.own;
    }
    return instance.own.get();
}

}  // namespace

// The built-ins go in first, so a later registration of the same type and name takes precedence
// over them.
AnimationBindings::AnimationBindings() {
    RegisterBuiltIns(*this);
}

AnimationBindings& AnimationBindings::Current() {
    return Runtime::Get().services().Get<AnimationBindings>();
}

void AnimationBindings::Add(std::string property, detail::PropertyAccess access) {
    // A type registering a property again replaces its earlier binding.
    access.name = property;
    // Channels share ownership of the access, so those already handed out stay valid when entries_
    // grows.
    auto shared = std::make_shared<const detail::PropertyAccess>(std::move(access));
    // The earlier entry stays in the list. Resolve merely meets the newer one first, and falls
    // back to the older one where the newer does not accept the component.
    entries_.push_back({std::move(property), std::move(shared)});
}

std::vector<PropertyChannel> AnimationBindings::Resolve(
    GameObject& target, std::string_view property, detail::MaterialInstances& instances) const {
    if (property.starts_with(kMaterialPrefix)) {
        return ResolveMaterial(target, property.substr(kMaterialPrefix.size()), instances);
    }
    // Candidates: the whole property, or one channel of it; the newest registration first.
    struct Candidate {
        const Entry* entry;
        int channel;  // -1: every channel
    };
    // Gathers the entries that fit by name before looking at components. For "color.r" that is an
    // entry "color.r" with every channel, or an entry "color" with channel 0.
    std::vector<Candidate> candidates;
    auto dot = property.rfind('.');
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->property == property) {
            candidates.push_back({&*it, -1});
        } else if (dot != std::string_view::npos && it->property == property.substr(0, dot)) {
            if (auto ch = ChannelIndex(property.substr(dot + 1), it->access->channels)) {
                candidates.push_back({&*it, *ch});
            }
        }
    }
    std::vector<PropertyChannel> out;
    // Components form the outer loop, so component order outranks registration order: an older
    // binding on the first component beats a newer one on the second.
    for (const auto& component : target.components()) {
        for (const Candidate& c : candidates) {
            if (!c.entry->access->accepts(*component)) continue;
            if (c.channel >= 0) {
                out.emplace_back(*component, c.entry->access, c.channel);
            } else {
                // A name without a suffix expands in channel order, so "localScale" gives channels
                // 0, 1 and 2 for x, y and z.
                for (int ch = 0; ch < c.entry->access->channels; ++ch) {
                    out.emplace_back(*component, c.entry->access, ch);
                }
            }
            return out;
        }
    }
    return out;
}

std::vector<PropertyChannel> AnimationBindings::ResolveMaterial(
    GameObject& target, std::string_view uniform, detail::MaterialInstances& instances) const {
    std::optional<int> colorChannel;
    auto dot = uniform.rfind('.');
    if (dot != std::string_view::npos) {
        // "_Color.g" becomes uniform "_Color" with channel 1, while "_Glow" stays a float. A
        // suffix that is not one of r, g, b, a remains part of the uniform's name.
        colorChannel = ChannelIndex(uniform.substr(dot + 1), 4);
        if (colorChannel) uniform = uniform.substr(0, dot);
    }
    if (uniform.empty()) return {};
    for (const auto& component : target.components()) {
        for (auto it = materials_.rbegin(); it != materials_.rend(); ++it) {
            if (!it->accepts(*component)) continue;
            // One instance per component, created on first use. Tracks for "_Color.r" and "_Glow"
            // on one renderer thus write to the same copy instead of each replacing the other's.
            auto& instance = instances[component.get()];
            if (instance == nullptr) instance = std::make_shared<detail::MaterialInstance>();
            detail::PropertyAccess access;
            access.accepts = it->accepts;
            auto slot = it->slot;
            std::string name(uniform);
            access.name = std::string(kMaterialPrefix) + name + (colorChannel ? ".rgba" : "");
            if (colorChannel) {
                access.channels = 4;
                // Reading goes through the current slot and makes no copy. Without a material a
                // colour reads as white and a float as 0.
                access.get = [slot, name](Component& c, int ch) {
                    const auto& material = slot(c);
                    Color color = material ? material->GetColor(name) : Color::white();
                    return detail::ColorChannel(color, ch);
                };
                // The setter holds the instance by shared pointer, so the copy's record lives as
                // long as the channel does.
                access.set = [slot, name, instance](Component& c, int ch, float v) {
                    if (Material* m = Writable(slot(c), *instance)) {
                        // The whole colour is read back and one channel changed, so values written
                        // by the tracks of the other three channels survive.
                        Color color = m->GetColor(name);
                        detail::ColorChannel(color, ch) = v;
                        m->SetColor(name, color);
                    }
                };
            } else {
                access.get = [slot, name](Component& c, int) {
                    const auto& material = slot(c);
                    return material ? material->GetFloat(name) : 0.0f;
                };
                access.set = [slot, name, instance](Component& c, int, float v) {
                    if (Material* m = Writable(slot(c), *instance)) m->SetFloat(name, v);
                };
            }
            auto shared = std::make_shared<const detail::PropertyAccess>(std::move(access));
            return {PropertyChannel(*component, std::move(shared), colorChannel.value_or(0))};
        }
    }
    return {};
}

}  // namespace engine
