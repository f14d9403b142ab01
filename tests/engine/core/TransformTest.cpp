/*
 * Checks how transforms combine local poses into world poses and how the hierarchy behaves when it
 * is edited. The tests share a parent that is moved, turned and scaled, with one child offset
 * along x, so each expected position can be worked out by hand. From there they cover reparenting
 * with either pose kept, the change counter other code can compare to notice a moved object,
 * sibling order, path lookup, and the active state inherited from above.
 */
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Compares with a small tolerance, since poses that pass through quaternions and back pick up
// rounding errors.
void ExpectNear(const Vector3& got, const Vector3& expected) {
    EXPECT_NEAR(got.x, expected.x, 1e-4);
    EXPECT_NEAR(got.y, expected.y, 1e-4);
    EXPECT_NEAR(got.z, expected.z, 1e-4);
}

struct TransformTest : ::testing::Test {
    // Members are initialized in the order declared: the runtime has to exist before objects are
    // created, and the parent before the child whose initializer uses it.
    Runtime runtime;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    void SetUp() override {
        parent->transform().SetLocalPose({10, 0, 0}, QuaternionAngleZ(90), {2, 2, 1});
        child->transform().SetLocalPosition({1, 0, 0});
    }
};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Transform& c = child->transform();
    ExpectNear(c.position(), {10, 2, 0});  // (1,0) scaled by 2, turned 90 degrees, moved by 10
    EXPECT_NEAR(c.eulerAngles().z, 90, 1e-3);
    // The child's own scale is one, so what shows here is the parent's.
    ExpectNear(c.lossyScale(), {2, 2, 1});
    ExpectNear(c.InverseTransformPoint(c.TransformPoint({3, 4, 0})), {3, 4, 0});

    parent->transform().SetLocalPosition({0, 0, 0});  // moving the parent moves the child
    ExpectNear(c.position(), {0, 2, 0});
    c.SetPosition({-4, 0, 0});
    // The world position is taken back through the parent: (-4,0) turned by -90 degrees is (0,4),
    // and divided by the scale of 2 it is (0,2).
    ExpectNear(c.localPosition(), {0, 2, 0});
    ExpectNear(c.position(), {-4, 0, 0});
}

// Covers both directions of the counter: an edit that cannot move the leaf must leave the number
// alone, or readers would redo work for nothing, and an edit that can move it must change the
// number, or they would keep an old pose.
TEST_F(TransformTest, TheWorldVersionMovesWithEveryEditOfItselfOrAboveAndOnlyThen) {
    GameObject* leaf = GameObject::Create("leaf", &child->transform());
    Transform& t = leaf->transform();
    const std::uint32_t start = t.worldVersion();
    (void)t.position();
    // Edits beside it and below it leave it alone.
    GameObject::Create("sibling", &child->transform())->transform().SetLocalPosition({5, 0, 0});
    GameObject::Create("below", &t)->transform().SetLocalPosition({5, 0, 0});
    EXPECT_EQ(t.worldVersion(), start);

    // Edits two levels up, one after the other while the leaf's own pose is stale (nobody reads
    // it in between, the middle one's is read): each reader of the leaf sees a new number.
    std::uint32_t seen = t.worldVersion();
    // Makes the leaf's pose stale; the read that follows refreshes the middle transform but not
    // the leaf, so the parent's edit then meets one fresh and one stale level.
    child->transform().SetLocalPosition({2, 0, 0});
    (void)child->transform().position();
    parent->transform().SetLocalRotation(QuaternionAngleZ(30));
    EXPECT_NE(t.worldVersion(), seen);
    seen = t.worldVersion();
    parent->transform().SetLocalPosition({0, 0, 0});
    parent->transform().SetLocalPosition({1, 0, 0});
    // Asks for a different number, not for a certain step, so two edits in a row may count once or
    // twice.
    EXPECT_NE(t.worldVersion(), seen);
    seen = t.worldVersion();
    t.SetLocalRotation(QuaternionAngleZ(5));
    EXPECT_NE(t.worldVersion(), seen);

    // A new parent counts; the old one's edits no longer do.
    GameObject* other = GameObject::Create("other");
    seen = t.worldVersion();
    t.SetParent(&other->transform(), false);
    EXPECT_NE(t.worldVersion(), seen);
    seen = t.worldVersion();
    // A transform that has left a hierarchy must no longer be reached by edits made there.
    parent->transform().SetLocalPosition({7, 0, 0});
    EXPECT_EQ(t.worldVersion(), seen);
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    GameObject* other = GameObject::Create("other");
    other->transform().SetLocalPose({0, 5, 0}, QuaternionAngleZ(-90), {0.5f, 0.5f, 1});

    // Keeping the world pose means computing a new local one under the turned, half-size parent.
    // World position, angle and scale therefore read the same as before the move.
    child->transform().SetParent(&other->transform(), true);
    ExpectNear(child->transform().position(), {10, 2, 0});
    EXPECT_NEAR(child->transform().eulerAngles().z, 90, 1e-3);
    ExpectNear(child->transform().lossyScale(), {2, 2, 1});
    EXPECT_EQ(child->transform().parent(), &other->transform());
    EXPECT_EQ(parent->transform().childCount(), 0);

    child->transform().SetParent(&parent->transform(), false);
    // That local pose came from world (10,2): minus (0,5) is (10,-3), turned by +90 degrees is
    // (3,10), and divided by 0.5 is (6,20).
    ExpectNear(child->transform().localPosition(), {6, 20, 0});  // the local pose it had under other, kept
    // Scaled by 2 to (12,40), turned 90 degrees to (-40,12), then moved by 10 along x.
    ExpectNear(child->transform().position(), {-30, 12, 0});
    child->transform().SetParent(nullptr);
    EXPECT_EQ(child->transform().parent(), nullptr);
    // The roots are now parent, other and the detached child.
    EXPECT_EQ(runtime.scenes().activeScene()->rootCount(), 3);
}

TEST_F(TransformTest, SetParentRefusesACycle) {
    GameObject* grandchild = GameObject::Create("grandchild", &child->transform());
    // The target sits below the transform being moved, so the call changes nothing: parent stays a
    // root and the chain under it stays whole.
    parent->transform().SetParent(&grandchild->transform());
    EXPECT_EQ(parent->transform().parent(), nullptr);
    EXPECT_TRUE(grandchild->transform().IsChildOf(parent->transform()));
}

TEST_F(TransformTest, SiblingOrderAndFindByPath) {
    GameObject* second = GameObject::Create("second", &parent->transform());
    GameObject* third = GameObject::Create("third", &parent->transform());
    GameObject::Create("leaf", &second->transform())->SetActive(false);
    Transform& p = parent->transform();
    // Children start in creation order: child, second, third. The moves below give third, child,
    // second, then third, second, child, and end as third, child, second.
    EXPECT_EQ(third->transform().GetSiblingIndex(), 2);
    third->transform().SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &third->transform());
    EXPECT_EQ(p.GetChild(1), &child->transform());
    child->transform().SetAsLastSibling();
    EXPECT_EQ(child->transform().GetSiblingIndex(), 2);
    second->transform().SetSiblingIndex(99);  // clamped
    EXPECT_EQ(p.GetChild(2), &second->transform());
    // One past the last child gives null, so a caller can probe without asking for the count
    // first.
    EXPECT_EQ(p.GetChild(3), nullptr);

    EXPECT_EQ(p.Find("second/leaf"), &p.GetChild(2)->GetChild(0)->transform());  // inactive ones too
    EXPECT_EQ(p.Find("third"), &third->transform());
    EXPECT_EQ(p.Find("second/missing"), nullptr);
    EXPECT_EQ(p.Find(""), nullptr);
    EXPECT_EQ(&p.Find("second/leaf")->root(), &p);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    child->transform().SetParent(&hidden->transform());
    // The object's own flag is untouched by the move; whether it is active in the hierarchy also
    // depends on its ancestors. That is why leaving the hidden parent brings it back without
    // another SetActive.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    child->transform().SetParent(nullptr);
    EXPECT_TRUE(child->activeInHierarchy());
}

}  // namespace
}  // namespace engine
