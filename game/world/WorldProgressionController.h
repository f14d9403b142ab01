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

#include <unordered_map>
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

    /// Registration is constant time: a screenful of decoration comes and goes every second.
    void RegisterObject(WorldObject& object);
    void UnregisterObject(WorldObject& object);
    /// The registered objects, in the order they registered.
    std::vector<WorldObject*> registeredObjects() const;
    /// x, y in {-1, 0, 1}: shifts the world by worldBoundsSize times (x, y).
    void Recenter(int x, int y);

    void Reflect(engine::Reflector& r) override;
    void LateUpdate() override;

private:
    struct MovedTransform {
        engine::Ref<engine::Transform> transform;  // empty once it left (a gap)
        int objects = 0;                           // registered world objects on it
    };
    // Both lists keep their order (listeners and moves run as objects registered): a leaving
    // entry leaves a gap, and the gaps go once they are half of a list.
    void CompactObjects();
    void CompactTransforms();

    std::vector<WorldObject*> worldObjects_;  // nullptr: a gap
    std::size_t objectGaps_ = 0;
    std::vector<MovedTransform> worldTransforms_;
    std::unordered_map<const engine::Transform*, std::size_t> transformSlots_;
    std::size_t transformGaps_ = 0;
};
