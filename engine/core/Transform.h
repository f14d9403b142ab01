#pragma once
// Position, rotation and scale of a GameObject, local to its parent, and the hierarchy.
// Every GameObject has exactly one Transform, its first component.

#include "engine/core/Component.h"
#include "engine/math/Types.h"

#include <cstdint>
#include <string_view>

namespace engine {

class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);
    /// The same for a rotation about z by `degrees`, made here of unit length (nothing to
    /// normalise): for what turns every frame, a swaying tree, say.
    void SetLocalRotationZ(float degrees);
    void SetLocalScale(const Vector3& scale);
    /// Sets all three at once (one invalidation).
    void SetLocalPose(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    Vector3 position() const;
    Quaternion rotation() const;
    /// World scale, ignoring skew.
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    /// Euler angles in degrees.
    Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(QuaternionEuler(degrees)); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(QuaternionEuler(degrees)); }

    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }

    void Translate(const Vector3& worldDelta) { SetPosition(position() + worldDelta); }

    const Matrix4& localToWorldMatrix() const;
    /// A number that changes whenever the world pose may have changed (an edit of this
    /// transform or of an ancestor, a new parent) and stays put otherwise, so a copy of the pose
    /// kept elsewhere (a physics body) is only compared again after it moved. Wraps around.
    std::uint32_t worldVersion() const {
        // A change above reaches a transform only while its matrix is up to date (below a
        // stale one everything is stale already): bring it up to date before handing out.
        localToWorldMatrix();
        return worldVersion_;
    }
    /// The same number as it stands, the matrix left as it is: it moves with every edit of this
    /// transform's own pose or parent, but a change above shows in it only while its matrix was
    /// up to date (ask the parent's worldVersion() for those).
    std::uint32_t ownVersion() const { return worldVersion_; }
    /// Whether the matrix (and so the version) waits to be brought up to date: a change was
    /// made here or above since it was last read.
    bool worldMatrixStale() const { return worldDirty_; }
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;
    Vector3 TransformVector(const Vector3& local) const;

    // Hierarchy.
    Transform* parent() const;
    /// Moves this object under `parent` (nullptr: to the root of its scene). With
    /// worldPositionStays the world pose is kept, else the local pose is.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A descendant by name or by a path of names ("a/b/c"), active or not; nullptr if none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& root();

private:
    friend class GameObject;
    void Invalidate();

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_ = QuaternionIdentity();
    Vector3 localScale_{1.0f};
    mutable Matrix4 world_{1.0f};
    mutable bool worldDirty_ = true;
    std::uint32_t worldVersion_ = 0;
};

}  // namespace engine
