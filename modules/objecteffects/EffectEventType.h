#pragma once
// A named effect event ("ET-Appearing", "ET-Press", ...). The asset itself is the identity:
// two event types are the same only if they are the same asset. Packaged under
// resources/EffectEventTypes/<name>.json and resolved by name once per run.

#include "engine/core/GameObject.h"
#include "engine/reflect/DataAsset.h"
#include "modules/objecteffects/EffectHit.h"

#include <string>
#include <string_view>

namespace WispModules::ObjectEffects {

class EffectEventType : public engine::DataAsset {
public:
    // Names fired by the entities' triggers; every packaged name is a file under
    // assets/resources/EffectEventTypes.
    static constexpr std::string_view kAppearing = "ET-Appearing";
    static constexpr std::string_view kAppeared = "ET-Appeared";
    static constexpr std::string_view kDisappearing = "ET-Disappearing";
    static constexpr std::string_view kDisappeared = "ET-Disappeared";
    static constexpr std::string_view kHidden = "ET-Hidden";
    static constexpr std::string_view kIsVisible = "ET-IsVisible";
    // Fired by directional entities on the way in and out.
    static constexpr std::string_view kIncrease = "ET-Increase";
    static constexpr std::string_view kDecrease = "ET-Decrease";
    static constexpr std::string_view kSet = "ET-Set";

    /// The packaged event type of that name ("<name>" or "EffectEventTypes/<name>" under the
    /// packaged resources). A name with none logs once per run and gets a fresh, empty type
    /// that no authored reaction refers to, so firing it reaches nothing. Never null. Names are
    /// cached by the runtime's effect system, so they resolve once per run.
    static EffectEventType* GetEventTypeByName(std::string_view name);
    /// The look-up itself, without the cache.
    static EffectEventType* LoadEventType(const std::string& name);

    /// Called once per fired call besides the object's effect hooks; returns how many
    /// completions the caller should wait for. The plain event type does nothing.
    virtual int OnEffectTrigger(engine::GameObject& obj, EffectHit onDone, float multiplier, bool instant);
};

}  // namespace WispModules::ObjectEffects
