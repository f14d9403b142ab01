/*
 * Stores each object's pose relative to its parent and works out the world pose on demand. Setters
 * change the local values and mark the world matrix dirty down the subtree; reading a matrix
 * rebuilds it from the nearest clean ancestor down. World-space setters convert into the parent's
 * space first. The rest edits the hierarchy, where ownership of an object moves between its
 * parent's child list and its scene's root list.
 */
#include "engine/core/Transform.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>

namespace engine {

// Relies on a dirty transform having only dirty descendants, which holds because reading a matrix
// cleans the ancestors first. Moving a parent ten times between reads therefore walks its subtree
// once. The parent's version rises by ten but a child's by one, so compare versions for a
// difference, not for a count of changes.
void Transform::Invalidate() {
    ++worldVersion_;
    if (worldDirty_) return;  // descendants are dirty already, and counted their change then
    worldDirty_ = true;
    for (auto& child : gameObject().children()) child->transform().Invalidate();
}

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    Invalidate();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    // The matrix conversion expects a unit quaternion; another length would distort the axes.
    localRotation_ = glm::normalize(rotation);
    Invalidate();
}

void Transform::SetLocalRotationZ(float degrees) {
    // Replaces the whole rotation, so earlier turns about X and Y are lost.
    localRotation_ = QuaternionAngleZ(degrees);
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    Invalidate();
}

void Transform::SetLocalPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    localPosition_ = position;
    localRotation_ = glm::normalize(rotation);
    localScale_ = scale;
    Invalidate();
}

namespace {
// Translation × rotation × scale, written out: the rotation's columns times the scale, the
// position last. The same numbers the three matrices multiplied give (their other terms are
// products with 0 and 1), without the two full products.
Matrix4 LocalMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    return Matrix4(Vector4(r[0] * scale.x, 0.0f), Vector4(r[1] * scale.y, 0.0f),
                   Vector4(r[2] * scale.z, 0.0f), Vector4(position, 1.0f));
}
}  // namespace

// Recurses up to the first clean ancestor, then multiplies on the way back, parent on the left so
// that the local pose applies first. The reference points at the cache, so copy it if the value
// must survive a later change.
const Matrix4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        const Matrix4 local = LocalMatrix(localPosition_, localRotation_, localScale_);
        Transform* p = parent();
        world_ = p ? p->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

// Inverted anew on each call, so keep the result when converting many points. A zero scale here or
// in an ancestor leaves the matrix without an inverse.
Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    Transform* p = parent();
    if (!p) return localPosition_;
    // When dirty, only the parent's matrix is brought up to date below; this transform stays dirty
    // until its own matrix is read.
    if (!worldDirty_) return Vector3(world_[3]);
    // The matrix's last column, without the rest of it: a transform whose own rotation or scale
    // changes every frame (a swaying tree, a wobbling pickup) is asked where it is more often
    // than its matrix is needed.
    // Summed in the order the matrix product sums, so it is the very number the matrix would hold.
    const Matrix4& m = p->localToWorldMatrix();
    return Vector3(m[0] * localPosition_.x + m[1] * localPosition_.y + m[2] * localPosition_.z + m[3] * 1.0f);
}

// Combines rotations only, whatever the scales in the chain: a parent turned 90 degrees about Z
// and a local 30 give 120.
Quaternion Transform::rotation() const {
    Quaternion r = localRotation_;
    for (Transform* p = parent(); p; p = p->parent()) r = p->localRotation_ * r;
    return r;
}

// Multiplies axis by axis and ignores rotation, so it is exact only while uneven scales are not
// combined with turned children. Under a parent scaled (2, 1, 1), a child turned 90 degrees about
// Z reports 2 for x, though its x axis now lies along the parent's y and is not stretched.
Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vector3& position) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    Transform* p = parent();
    // World rotation is parent times local, so the parent's is undone from the left: for a world
    // 120 degrees about Z under a parent at 90, the local one becomes 30.
    SetLocalRotation(p ? glm::inverse(p->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

// Undoes rotation only, so the length is kept, unlike TransformVector, which applies scale as
// well.
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(rotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    // The 0 in w drops the translation, where TransformPoint's 1 keeps it.
    return Vector3(localToWorldMatrix() * Vector4(local, 0.0f));
}

// The link is held by the game object alone, so there is no second copy here to keep in step.
Transform* Transform::parent() const {
    GameObject* p = gameObject().parentObject();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& self = gameObject();
    if (newParent == parent()) return;
    // Starts at the new parent itself, so parenting an object to itself is refused too. A cycle
    // would make every loop that climbs through parent() endless.
    for (Transform* t = newParent; t; t = t->parent()) {
        if (t == this) {
            Log::Error("Cannot make '{}' a child of its own descendant '{}'", self.name(),
                       newParent->gameObject().name());
            return;
        }
    }
    // Taken before relinking, since these getters follow the parent chain, which is about to
    // change.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    std::unique_ptr<GameObject> owned;
    if (GameObject* oldParent = self.parent_) {
        auto& siblings = oldParent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &self; });
        // Moved out before the erase, which would otherwise destroy the object along with its
        // slot. Until it is relinked below, this local is its only owner.
        owned = std::move(*it);
        siblings.erase(it);
    } else {
        owned = self.scene_->TakeRoot(&self);
    }
    if (newParent) {
        GameObject& parentObject = newParent->gameObject();
        self.parent_ = &parentObject;
        parentObject.children_.push_back(std::move(owned));
        if (self.scene_ != parentObject.scene_) self.SetSceneRecursive(parentObject.scene_);
    } else {
        // An object let go of its parent becomes a root of the scene it is already in.
        self.parent_ = nullptr;
        self.scene_->AddRoot(std::move(owned));
    }

    worldDirty_ = false;  // force the invalidation to reach the children
    Invalidate();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3(1.0f);
        // Divides by the size of the parent's scale and puts its sign back: world 6 under parent
        // -2 gives -3, and -3 times -2 is 6 again. The lower bound avoids dividing by zero; on an
        // axis where the parent is 0 the sign is 0 too, so the local scale becomes 0.
        SetLocalScale(worldScale / glm::max(glm::abs(parentScale), Vector3(1e-12f)) * glm::sign(parentScale));
    }
    const bool parentActive = newParent ? newParent->gameObject().activeInHierarchy() : true;
    if (Runtime::Exists()) {
        // Remembered because the update overwrites it. Only a real change is reported, so moving
        // between two active parents disables and enables nothing. This comes last, when links and
        // pose are final for the code it may run.
        const bool was = self.activeInHierarchy_;
        self.UpdateActiveInHierarchy(parentActive);
        if (was != self.activeInHierarchy_) {
            if (self.activeInHierarchy_) {
                Runtime::Current().HierarchyActivated(self);
            } else {
                Runtime::Current().HierarchyDeactivated(self);
            }
        }
    }
}

int Transform::childCount() const {
    return static_cast<int>(gameObject().children().size());
}

Transform* Transform::GetChild(int index) const {
    auto& children = gameObject().children();
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return &children[index]->transform();
}

int Transform::GetSiblingIndex() const {
    const GameObject& self = gameObject();
    if (!self.parent_) return self.scene_->RootIndex(&self);
    auto& siblings = self.parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &self) return static_cast<int>(i);
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& self = gameObject();
    auto& siblings = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
    const int current = GetSiblingIndex();
    // Out-of-range values go to the nearest end instead of failing.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (current < 0 || current == index) return;
    auto owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    // The index counts places after the removal, so it is where the object ends up: moving A to 2
    // in A B C D leaves B C D, then gives B C A D.
    siblings.insert(siblings.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
    const GameObject& self = gameObject();
    const auto& siblings = self.parent_ ? self.parent_->children_ : self.scene_->roots_;
    SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

// Follows names separated by slashes, one level each, taking the first match among the children.
// It does not go back: if two children are called "arm" and only the second has a "hand",
// "arm/hand" finds nothing. A trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (auto& child : current->gameObject().children()) {
            if (child->name() == part) {
                next = &child->transform();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // Only an empty path ends where it began, and that counts as not found.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return *t;
}

}  // namespace engine
