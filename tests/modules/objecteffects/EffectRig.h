#pragma once
// Objects with float effects built in code, in a private assets folder that packages a few
// event types, so the tests fire the real event system in a real runtime.

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "modules/objecteffects/BehaviourEffectExtensionMethods.h"
#include "modules/objecteffects/EffectEventType.h"
#include "modules/objecteffects/EffectFloat.h"
#include "tests/modules/TempAssetsFolder.h"

#include <string>
#include <vector>

namespace effecttests {

using namespace WispModules::ObjectEffects;
namespace fx = WispModules::ObjectEffects::BehaviourEffectExtensionMethods;

constexpr float kFrame = 0.25f;

struct Reaction {
    std::string eventType;
    float target = 1.0f;
    bool instant = false;
};

class EffectRig {
public:
    EffectRig() {
        for (const char* name :
             {"ET-Appearing", "ET-Press", "ET-Release", "ET-Impact", "ET-Appeared", "ET-Disappearing",
              "ET-Disappeared", "ET-Hidden", "ET-IsVisible", "ET-Increase", "ET-Decrease", "ET-Set"})
            assets.Write(std::string("resources/EffectEventTypes/") + name + ".json",
                         R"({"type": "EffectEventType"})");
    }

    /// A float effect from 0 that moves one unit per second, answering `reactions`; added to
    /// `object` while it is inactive, so it sets up when the object is switched active.
    /// Any float kind (offset, size, tilt) is built the same way.
    template <class Kind = EffectFloat>
    static Kind& AddFloat(engine::GameObject& object, const std::vector<Reaction>& reactions,
                          bool excludeCallback = false) {
        auto* effect = object.AddComponent<Kind>();
        EffectFloatSettings& s = effect->settings.SetConstant();
        s.acceleration.constant.linearSpeed.SetConstant(1.0f);
        s.excludeCallback = excludeCallback;
        for (const Reaction& r : reactions) {
            EffectFloatReaction& reaction = s.reactions.emplace_back();
            reaction.eventType = EffectEventType::GetEventTypeByName(r.eventType);
            reaction.target.SetConstant(r.target);
            reaction.instant = r.instant;
        }
        return *effect;
    }
    /// An active object carrying one float effect.
    static EffectFloat& MakeFloat(const std::string& name, const std::vector<Reaction>& reactions,
                                  bool excludeCallback = false) {
        auto* object = engine::GameObject::Create(name);
        object->SetActive(false);
        EffectFloat& effect = AddFloat(*object, reactions, excludeCallback);
        object->SetActive(true);
        return effect;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime.Frame(kFrame);
    }

    moduletests::TempAssetsFolder assets;
    engine::Runtime runtime;
};

}  // namespace effecttests
