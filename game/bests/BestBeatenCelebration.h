#pragma once
// Celebrates each best the run beats, once per best and run: a banner saying which and by how
// much shows for a while and "ET-Success" is fired at this object. Bests beaten together are
// shown one after the other. Nothing is celebrated where no best was stored before the run.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "modules/dynamicvariables/TimerValue.h"

#include <deque>
#include <string>
#include <vector>

namespace engine {
class Text;
}
namespace WispModules::Entities {
class Entity;
}
class RideBestsController;

class BestBeatenCelebration final : public engine::Component {
public:
    /// The banner's visibility.
    engine::Ref<WispModules::Entities::Entity> banner;
    engine::Ref<engine::Text> text;
    /// How long each banner shows (interface time: slow motion does not stretch it).
    WispModules::DynamicVariables::TimerValue showTime;

    /// The bests celebrated so far in this run, in order.
    const std::vector<std::string>& celebrated() const { return celebrated_; }

    void Reflect(engine::Reflector& r) override;
    void Update() override;

private:
    void CheckBeaten();
    void ShowNext();

    engine::Ref<RideBestsController> bests_;
    std::vector<std::string> celebrated_;
    std::deque<std::string> waiting_;
};
