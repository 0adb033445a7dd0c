/*
 * Edits object hierarchies and converts a layer bitmask to an index. Both child-clearing methods
 * walk a snapshot of references and test each one before destroying it, since an earlier
 * destruction may already have taken it.
 */
#include "core/Extensions.h"

#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Runtime.h"

namespace core {

namespace {

// The child list changes as children go: walk a copy.
std::vector<engine::Ref<engine::GameObject>> ChildrenOf(const engine::Transform& transform) {
    std::vector<engine::Ref<engine::GameObject>> children;
    for (const auto& child : transform.gameObject().children()) children.emplace_back(*child);
    return children;
}

}  // namespace

void Extensions::RemoveAllChilds(engine::Transform& transform) {
    for (auto& child : ChildrenOf(transform)) {
        if (child) engine::Destroy(*child);
    }
}

void Extensions::RemoveAllChildsEditor(engine::Transform& transform) {
    for (auto& child : ChildrenOf(transform)) {
        if (child) engine::DestroyImmediate(*child);
    }
}

void Extensions::SetEmptyParent(engine::Transform& transform) {
    engine::GameObject& object = transform.gameObject();
    if (object.IsAsset()) return;
    engine::Scene& active = engine::Runtime::Get().activeScene();
    if (object.scene() == &active) {
        transform.SetParent(nullptr);
        return;
    }
    // The engine moves an object between scenes only by parenting, so pass through a carrier
    // root of the active scene.
    engine::GameObject& carrier = active.CreateGameObject("SetEmptyParent carrier");
    transform.SetParent(&carrier.transform());
    transform.SetParent(nullptr);
    // The carrier goes last, after the object has left it; destroyed earlier, it would take its
    // child along.
    engine::DestroyImmediate(carrier);
}

void Extensions::SetLayerRecursively(engine::GameObject& obj, int layer) {
    obj.layer = layer;
    for (const auto& child : obj.children()) SetLayerRecursively(*child, layer);
}

int Extensions::ToLayer(int32_t bitmask) {
    // Each shift that brings the mask closer to 1 adds one to the index: 8 goes 4, 2, 1 and gives
    // 3. With several bits set the lower ones fall away, so 10 goes 5, 2, 1 and also gives 3. Zero
    // and negative masks never enter the loop.
    int result = bitmask >= 1 ? 0 : 31;
    auto mask = static_cast<int64_t>(bitmask);
    while (mask > 1) {
        mask >>= 1;
        ++result;
    }
    return result;
}

}  // namespace core
