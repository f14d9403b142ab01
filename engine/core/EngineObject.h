#pragma once
// The base of everything the scene holds (objects and components): a name and a handle.

#include "engine/core/Handle.h"

#include <string>

namespace engine {

class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    HandleId handle() const { return handle_; }
    /// True once Destroy has been asked for; the object still exists until the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }

protected:
    friend class Runtime;
    std::string name_;
    bool destroyRequested_ = false;

private:
    HandleId handle_;
};

/// True when the object exists: not null and not destroyed. Use it for raw pointers that may
/// have outlived their target only where a Ref is not at hand.
bool IsAlive(HandleId id);

}  // namespace engine
