/*
 * Finds an object's interface components once and reuses the result until its component list
 * changes. ComponentsOf picks the object's entry, from its RectTransform or else from a map held
 * as a service, and sorts again when the recorded addresses and types no longer match. UiPass
 * gives each pass a number; an entry already checked under that number skips the full comparison.
 */
#include "engine/ui/detail/UiComponents.h"

#include <atomic>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Service.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::detail {

namespace {

using Entry = UiComponentsEntry;
using Seen = UiComponentsEntry::Seen;

struct UiComponentCache {
    std::unordered_map<const GameObject*, Entry> entries;
};

// Entries of destroyed objects are only dropped in bulk; a later object at the same address is
// told apart by its components.
constexpr size_t kMaxEntries = 16384;

// An address alone could belong to a new component in reused memory. If the type is the same as
// well, the cached pointers fit the new component too.
bool Matches(const std::vector<Seen>& seen, const std::vector<std::unique_ptr<Component>>& list) {
    if (seen.size() != list.size()) return false;
    for (size_t i = 0; i < list.size(); ++i) {
        const Component* c = list[i].get();
        if (seen[i].component != c || seen[i].type != &typeid(*c)) return false;
    }
    return true;
}

// The chain files a component under one kind, and single slots keep the first match in component
// order.
void Sort(const std::vector<std::unique_ptr<Component>>& list, Entry& entry) {
    entry.seen.clear();
    entry.found = {};
    UiComponents& f = entry.found;
    for (const auto& owned : list) {
        Component* c = owned.get();
        entry.seen.push_back({c, &typeid(*c)});
        if (auto* r = dynamic_cast<RectTransform*>(c)) {
            if (f.rect == nullptr) f.rect = r;
        } else if (auto* g = dynamic_cast<Graphic*>(c)) {
            f.graphics.push_back(g);
        } else if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
            f.groups.push_back(group);
        } else if (auto* mask = dynamic_cast<RectMask2D*>(c)) {
            f.masks.push_back(mask);
        } else if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            if (f.canvas == nullptr) f.canvas = canvas;
        } else if (auto* scaler = dynamic_cast<CanvasScaler*>(c)) {
            if (f.scaler == nullptr) f.scaler = scaler;
        } else if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c)) {
            f.fitters.push_back(fitter);
        }
        // Outside the chain, because layout roles can combine with the kinds above: a graphic that
        // also reports layout sizes lands in both lists.
        if (auto* layout = dynamic_cast<LayoutGroup*>(c)) f.layoutGroups.push_back(layout);
        if (auto* element = dynamic_cast<LayoutElement*>(c)) {
            if (f.element == nullptr) f.element = element;
        }
        if (auto* sizes = dynamic_cast<ILayoutElement*>(c)) f.layoutElements.emplace_back(sizes, c);
    }
}

}  // namespace

const UiComponents& ComponentsOf(const GameObject& object) {
    const auto& list = object.components();
    // Interface objects carry their entry in their rectangle, usually right after the Transform.
    Entry* entry = nullptr;
    for (size_t i = 1; i < list.size() && entry == nullptr; ++i) {
        const Component& component = *list[i];
        // The exact type is compared, so an object whose rectangle is of a derived class uses the
        // map instead.
        if (typeid(component) == typeid(RectTransform)) {
            entry = &static_cast<const RectTransform&>(component).componentsSeen_;
        }
    }
    // References to map values survive later insertions, so results already handed out stay valid
    // until the map is cleared.
    if (entry == nullptr) entry = &Service<UiComponentCache>().entries[&object];
    const uint64_t pass = UiPass::Current();
    // The size check also catches a graphic that adds its missing rectangle during a pass.
    if (pass != 0 && entry->checkedInPass == pass && entry->seen.size() == list.size()) {
        return entry->found;
    }
    if (!Matches(entry->seen, list)) Sort(list, *entry);
    entry->checkedInPass = pass;
    return entry->found;
}

namespace {
thread_local uint64_t currentPass = 0;
// Shared by all threads, so two passes do not get the same number; the first is 1, leaving 0 to
// mean no pass.
std::atomic<uint64_t> passCount{0};
}  // namespace

// A nested scope finds a number already set, so it neither replaces it nor clears it on exit.
UiPass::UiPass() : outer_(currentPass == 0) {
    if (outer_) currentPass = ++passCount;
}

UiPass::~UiPass() {
    if (outer_) currentPass = 0;
}

uint64_t UiPass::Current() {
    return currentPass;
}

void TrimComponentCache() {
    auto* cache = FindService<UiComponentCache>();
    // Entries kept in rectangles are not affected; dropped ones are rebuilt on the next request.
    if (cache != nullptr && cache->entries.size() > kMaxEntries) cache->entries.clear();
}

}  // namespace engine::detail
