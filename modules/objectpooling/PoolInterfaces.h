#pragma once
// What a pool asks of the objects it makes and of the attachments on them.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/EnumNames.h"

#include <vector>

namespace WispModules::ObjectPooling {

class ObjectPool;
class IPoolAttachment;

enum class PoolLimitType {
    /// Grows freely, never trims.
    noLimit = 0,
    /// Grows freely, trims back after a delay.
    softLimit = 1,
    /// Never grows past maxPoolSize.
    hardLimit = 2
};

class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual engine::GameObject& poolGameObject() = 0;
    virtual engine::Transform& poolTransform() = 0;
    /// The pool asset this object (and every source variant of it) belongs to.
    virtual ObjectPool* objectPool() const = 0;
    /// Takes over the variant settings of the source it is made to look like.
    virtual void Copy(IPoolObject& source) = 0;
    virtual void OnCreated(bool instant) = 0;
    /// The attachments on this object and below it, inactive ones too, as a source of copies:
    /// looked up on the first call and kept, so a source must not gain or lose attachments
    /// once copies are made from it.
    virtual const std::vector<IPoolAttachment*>& SourceAttachments() = 0;
    /// Starts leaving; it returns to its pool once it has disappeared.
    virtual void Remove() = 0;
};

/// Any component on a pooled object or its children that wants to know when it is handed out
/// or returned.
class IPoolAttachment {
public:
    virtual ~IPoolAttachment() = default;
    /// Takes over the settings of the source object's matching attachment.
    virtual void Copy(IPoolAttachment& source) = 0;
    virtual void ObjectCreated(IPoolObject& poolObj) = 0;
    virtual void ObjectReturned(IPoolObject& poolObj) = 0;
};

}  // namespace WispModules::ObjectPooling

MOODSLOPE_ENUM_NAMES(WispModules::ObjectPooling::PoolLimitType, "noLimit", "softLimit", "hardLimit");
