/*
 * Checks the object model: copying object trees, shared templates, references that empty when
 * their target dies, transform arithmetic, sibling order and paths, and named layers. The Link
 * component carries the kinds of field a copy must handle, namely plain values, single references
 * and a list of references. Its Awake counter shows whether an object took part in the lifecycle.
 * The fixture gives each test its own runtime.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Objects.h"
#include "engine/testing/TestRuntime.h"

namespace {

using namespace engine;
using engine::testing::TestRuntime;

struct Link : Component {
    Ref<GameObject> target;
    Ref<Link> peer;
    std::vector<Ref<Transform>> points;
    int value = 0;
    // An ordinary field, so a copy starts from the original's count and its own Awake adds one to
    // that.
    int awakes = 0;
    void Awake() override { ++awakes; }
};

class ObjectModelTest : public ::testing::Test {
protected:
    TestRuntime rt;
};

TEST_F(ObjectModelTest, InstantiateCopiesFieldsAndRepointsInternalReferences) {
    GameObject& outside = rt.Create("outside");
    GameObject& root = rt.Create("root");
    root.tag = "Metaball_liquid";
    root.layer = LayerMask::NameToLayer("Water");
    GameObject& child = GameObject::Create("child", root);
    child.transform().SetLocalPosition({1, 2, 0});
    auto& a = *root.AddComponent<Link>();
    auto& b = *child.AddComponent<Link>();
    a.value = 5;
    a.target = Ref<GameObject>(child);    // inside: re-pointed
    a.peer = Ref<Link>(b);                // inside: re-pointed
    b.target = Ref<GameObject>(outside);  // outside: kept
    // Mixes a transform inside the copied tree with one outside, so each element of the list has
    // to be decided separately.
    a.points = {Ref<Transform>(child.transform()), Ref<Transform>(outside.transform())};

    // A reference into the copied tree must lead to the matching object of the copy, and one that
    // leaves the tree must stay as it was. Otherwise the copy would act on the original's
    // children.
    GameObject& copy = *Instantiate(root);
    EXPECT_EQ(copy.name, "root(Clone)");
    EXPECT_EQ(copy.tag, "Metaball_liquid");
    EXPECT_EQ(copy.layer, 4);
    auto* ca = copy.GetComponent<Link>();
    ASSERT_NE(ca, nullptr);
    ASSERT_EQ(copy.children().size(), 1u);
    GameObject& copyChild = *copy.children()[0];
    EXPECT_EQ(ca->value, 5);
    EXPECT_EQ(ca->target.Get(), &copyChild);
    EXPECT_EQ(ca->peer.Get(), copyChild.GetComponent<Link>());
    EXPECT_EQ(copyChild.GetComponent<Link>()->target.Get(), &outside);
    EXPECT_EQ(ca->points[0].Get(), &copyChild.transform());
    EXPECT_EQ(ca->points[1].Get(), &outside.transform());
    EXPECT_EQ(copyChild.transform().localPosition(), (Vector3{1, 2, 0}));
    // The original woke once, so the copy holds 1 from the field and reaches 2 through its own
    // Awake.
    EXPECT_EQ(ca->awakes, a.awakes + 1)
        << "the copy gets its own lifecycle on top of the copied field";
    EXPECT_NE(ca->GetInstanceID(), a.GetInstanceID());
    EXPECT_EQ(ca->GetHashCode(), ca->GetInstanceID());
}

TEST_F(ObjectModelTest, CopyIsPosedBeforeItsAwakeRuns) {
    struct Where : Component {
        Vector3 atAwake;
        void Awake() override { atAwake = transform().position(); }
    };
    GameObject& original = rt.Create("original");
    original.AddComponent<Where>();
    // The pose goes in with the call because Awake runs before Instantiate returns; setting the
    // position afterwards would let Awake see the old one.
    GameObject& copy = *Instantiate(original, Vector3{3, 4, 0}, Quaternion::Euler(0, 0, 30));
    EXPECT_EQ(copy.GetComponent<Where>()->atAwake, (Vector3{3, 4, 0}));
    EXPECT_NEAR(copy.transform().eulerAngles().z, 30, 1e-3);
}

TEST_F(ObjectModelTest, TemplatesAreSharedObjectsWithoutLifecycle) {
    Assets::RegisterTemplate("Drop", [](GameObject& root) {
        root.AddComponent<Link>()->value = 3;
        root.tag = "Metaball_liquid";
    });
    GameObject* tpl = Assets::Template("Drop");
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(tpl, Assets::Template("Drop")) << "built once per runtime";
    // The builder added the component without waking it. A copy therefore starts from 0 and
    // reaches exactly 1, as checked below.
    EXPECT_EQ(tpl->GetComponent<Link>()->awakes, 0);
    EXPECT_FALSE(tpl->activeInHierarchy());
    EXPECT_EQ(FindObjectOfType<Link>(), nullptr) << "templates are not in any scene";

    // Changes the shared template itself, so the next copy holds 9 instead of the 3 set by the
    // builder.
    tpl->GetComponent<Link>()->value = 9;  // seen by every later copy
    GameObject* copy = Instantiate("Drop");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<Link>()->value, 9);
    EXPECT_EQ(copy->GetComponent<Link>()->awakes, 1);

    LogCapture log;
    // An unknown name gives null and a log entry naming it, so callers must check the result.
    EXPECT_EQ(Instantiate("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Nope"));
}

TEST_F(ObjectModelTest, RefReadsEmptyAfterDeferredDestructionTakesEffect) {
    GameObject& o = rt.Create("o");
    auto& l = *o.AddComponent<Link>();
    Ref<Link> ref(l);
    // A reference converted to the base type follows the same object, so both empty together.
    Ref<Component> base = ref;
    Destroy(o);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    rt.frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(base);
    EXPECT_TRUE(ref == nullptr);
}

TEST_F(ObjectModelTest, TransformHierarchyComposesPositionRotationAndScale) {
    GameObject& parent = rt.Create("p");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 1});
    GameObject& child = GameObject::Create("c", parent);
    child.transform().SetLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is scaled by 2 to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and
    // moved to (10, 2, 0).
    Vector3 w = child.transform().position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    EXPECT_NEAR(child.transform().eulerAngles().z, 90, 1e-3);

    child.transform().SetPosition({10, 4, 0});
    // The way back: (10, 4, 0) minus the parent's position is (0, 4, 0), turned back (4, 0, 0),
    // and divided by the scale 2 gives x = 2.
    EXPECT_NEAR(child.transform().localPosition().x, 2, 1e-4);

    // Re-parenting keeps the world pose by default.
    child.transform().SetParent(nullptr);
    EXPECT_NEAR(child.transform().position().y, 4, 1e-4);
    // The parent's scale of 2 moves into the child's own, so its world size stays the same.
    EXPECT_NEAR(child.transform().localScale().x, 2, 1e-4);
    EXPECT_EQ(child.parent(), nullptr);
    // With false the local values are kept instead: x stays 10, and the world position jumps from
    // (10, 4, 0) to (2, 20, 0).
    child.transform().SetParent(&parent.transform(), false);
    EXPECT_NEAR(child.transform().localPosition().x, 10, 1e-4);
}

TEST_F(ObjectModelTest, SiblingOrderAndFindByPath) {
    GameObject& root = rt.Create("root");
    GameObject& a = GameObject::Create("a", root);
    GameObject& b = GameObject::Create("b", root);
    GameObject::Create("leaf", b);
    EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
    // Moves b from index 1 to 0, which pushes a from 0 to 1.
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(&root.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    // A path given to GameObject::Find starts with the root's name, while Transform::Find looks
    // below its own object and leaves that name out.
    EXPECT_EQ(GameObject::Find("root/b/leaf")->name, "leaf");
    EXPECT_NE(root.transform().Find("b/leaf"), nullptr);
    LogCapture log;
    // b is a child of root, so this would close a loop in the hierarchy. The call is refused with
    // a log entry and root stays without a parent.
    root.transform().SetParent(&b.transform());
    EXPECT_TRUE(log.Contains("descendant"));
    EXPECT_EQ(root.parent(), nullptr);
}

TEST_F(ObjectModelTest, LayersByName) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    // Layer n sets bit n: 1 << 0 for Default and 1 << 4 for Water.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Water"}), 0b10001u);
    EXPECT_TRUE(LayerMask::DefineLayer(8, "Glass"));
    // Index 4 already belongs to Water, so the definition is refused.
    EXPECT_FALSE(LayerMask::DefineLayer(4, "Taken"));
    EXPECT_EQ(LayerMask::LayerToName(8), "Glass");
}

}  // namespace
