#pragma once
// Keeps the endless ride near the origin: when the rider passes a square bound around it,
// every registered world object (and the physics world) is shifted back by the bound's size
// in one step, and everything that keeps world coordinates of its own hears the move through
// onWorldRecenter. It is also the scene's directory of the rider and the camera rig.

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "modules/singletons/SceneSingleton.h"

#include <utility>
#include <vector>

class WorldObject;
class PlayerCharacterController;
class ViewController;

class WorldProgressionController final
    : public WispModules::Singletons::SceneSingleton<WorldProgressionController> {
public:
    /// Raised once per shift, after all world objects moved; the argument is the move.
    static engine::Event<engine::Vector2> onWorldRecenter;

    /// Half-size of the square bound around the origin, and the length of one shift.
    float worldBoundsSize = 500.0f;
    /// The rider's and the camera rig's objects (authored references).
    engine::Ref<engine::GameObject> playerObject;
    engine::Ref<engine::GameObject> viewObject;
    std::vector<WorldObject*> worldObjects;
    /// The transforms to move, each with the number of registered world objects on it.
    std::vector<std::pair<engine::Ref<engine::Transform>, int>> worldTransforms;
    bool lastFrameRecentered = false;
    /// Shifts so far in this scene.
    int recenterCount = 0;

    /// The rider's controller. Callers include its header; the default names the game's rider.
    template <class P = PlayerCharacterController>
    P* player() const {
        engine::GameObject* object = playerObject.Get();
        return object ? object->template GetComponent<P>() : nullptr;
    }
    /// The camera rig, as its own type or as any interface it implements (IWorldView).
    template <class V = ViewController>
    V* view() const {
        engine::GameObject* object = viewObject.Get();
        return object ? object->template GetComponent<V>() : nullptr;
    }
    engine::Transform* playerTransform() const;

    void RegisterObject(WorldObject& object);
    void UnregisterObject(WorldObject& object);
    /// x, y in {-1, 0, 1}: shifts the world by worldBoundsSize times (x, y).
    void Recenter(int x, int y);

    void Reflect(engine::Reflector& r) override;
    void LateUpdate() override;
};
