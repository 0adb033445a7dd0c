#pragma once

#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {
class Canvas;
class CanvasGroup;
class CanvasScaler;
class Component;
class ContentSizeFitter;
class GameObject;
class Graphic;
class ILayoutElement;
class LayoutElement;
class LayoutGroup;
class RectMask2D;
class RectTransform;
}  // namespace engine

namespace engine::detail {

/// The interface components of one object, in component order, enabled or not (callers check
/// `enabled()` when they use them). The interface asks for these many times per object per
/// frame; looking them up with casts each time cost most of a frame.
struct UiComponents {
    RectTransform* rect = nullptr;
    std::vector<Graphic*> graphics;
    std::vector<CanvasGroup*> groups;
    std::vector<RectMask2D*> masks;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    std::vector<LayoutGroup*> layoutGroups;
    std::vector<ContentSizeFitter*> fitters;
    LayoutElement* element = nullptr;
    /// Everything that reports layout sizes, with its component.
    std::vector<std::pair<ILayoutElement*, Component*>> layoutElements;
};

/// What an object's components were when they were last sorted, and what was found.
struct UiComponentsEntry {
    struct Seen {
        const Component* component;
        const std::type_info* type;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    UiComponents found;
    /// The pass in which `seen` was last checked.
    uint64_t checkedInPass = 0;
};

/// While alive, the interface is laying out, collecting or drawing: only the engine's own
/// interface code runs, so no object gains or loses components or changes parent, and what was
/// looked up once in the pass holds until it ends. Nested scopes join the outer pass.
class UiPass {
public:
    UiPass();
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    /// The pass running on this thread, or 0.
    static uint64_t Current();

private:
    bool outer_ = false;
};

/// Cached per object for the current runtime, and sorted again when the object's components
/// change (added, removed or replaced, compared by address and type). Valid until the object's
/// components change.
const UiComponents& ComponentsOf(const GameObject& object);
/// Forgets the entries of objects long gone; only between passes, never while one holds an entry.
void TrimComponentCache();

}  // namespace engine::detail
