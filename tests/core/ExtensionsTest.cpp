/*
 * Checks the helpers that turn a layer mask into a layer number, clear an object's children, set a
 * layer on a hierarchy and detach a child from its parent. The cases cover zero and negative
 * masks, deferred and immediate destruction, and a parent that persists across scenes.
 */
#include "core/Extensions.h"

#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/testing/TestRuntime.h"

namespace core {
namespace {

TEST(ExtensionsTest, LayerOfAMaskIsItsHighestBit) {
    // 12 has bits 2 and 3 set, so the answer is 3. Negative masks have the sign bit set and give
    // 31, and an empty mask also gives 31.
    struct Case {
        int32_t mask;
        int layer;
    } cases[] = {{1, 0}, {8, 3}, {12, 3}, {0, 31}, {INT32_MIN, 31}, {-1, 31}, {1 << 30, 30}};
    for (const Case& c : cases) EXPECT_EQ(Extensions::ToLayer(c.mask), c.layer) << c.mask;
}

TEST(ExtensionsTest, RemoveAllChildsDestroysAtTheEndOfTheFrameAndTheEditorFormAtOnce) {
    engine::testing::TestRuntime runtime;
    auto& parent = runtime.Create("parent");
    for (int i = 0; i < 3; ++i) engine::GameObject::Create("child", parent);
    Extensions::RemoveAllChilds(parent.transform());
    // Destruction is deferred, so the three children are still listed until the frame has run.
    EXPECT_EQ(parent.children().size(), 3u);
    runtime.frame();
    EXPECT_TRUE(parent.children().empty());

    for (int i = 0; i < 3; ++i) engine::GameObject::Create("child", parent);
    // This form works at once, so the list is checked without running a frame.
    Extensions::RemoveAllChildsEditor(parent.transform());
    EXPECT_TRUE(parent.children().empty());

    Extensions::RemoveAllChilds(parent.transform());  // nothing to remove
    runtime.frame();
    EXPECT_TRUE(parent.activeSelf());
}

TEST(ExtensionsTest, LayerIsSetOnTheWholeHierarchy) {
    engine::testing::TestRuntime runtime;
    auto& root = runtime.Create("root");
    auto& child = engine::GameObject::Create("child", root);
    auto& grandchild = engine::GameObject::Create("grandchild", child);
    Extensions::SetLayerRecursively(root, 4);
    EXPECT_EQ(root.layer, 4);
    EXPECT_EQ(child.layer, 4);
    EXPECT_EQ(grandchild.layer, 4);
}

TEST(ExtensionsTest, EmptyParentMovesAPersistentChildIntoTheActiveScene) {
    engine::testing::TestRuntime runtime;
    auto& keeper = runtime.Create("keeper");
    engine::DontDestroyOnLoad(keeper);
    auto& child = engine::GameObject::Create("child", keeper);
    Extensions::SetEmptyParent(child.transform());
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_EQ(child.scene(), &runtime.scene());
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_EQ(keeper.children().size(), 0u);
    // The keeper persists outside the active scene, so the detached child is the one root counted
    // here.
    EXPECT_EQ(runtime.scene().rootCount(), 1);  // no carrier left behind
}

}  // namespace
}  // namespace core
