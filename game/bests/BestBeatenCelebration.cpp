/*
 * Shows a banner when the current ride passes a best that stood at its start. Each frame
 * CheckBeaten compares the two and queues newly beaten kinds, and ShowNext shows one at a time for
 * as long as the showTime timer runs. The queue and the list of celebrated kinds carry over
 * between frames.
 */
#include "game/bests/BestBeatenCelebration.h"

#include "engine/core/Runtime.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/bests/BestsText.h"
#include "game/ride/RideBests.h"
#include "modules/entities/Entity.h"
#include "modules/objecteffects/BehaviourEffectExtensionMethods.h"
#include "modules/utilitycollection/WispUtility.h"

#include <algorithm>
#include <cmath>

MOODSLOPE_COMPONENT(BestBeatenCelebration)

namespace Effects = WispModules::ObjectEffects::BehaviourEffectExtensionMethods;

void BestBeatenCelebration::Reflect(engine::Reflector& r) {
    r.Field("banner", banner);
    r.Field("text", text);
    r.Field("showTime", showTime);
}

void BestBeatenCelebration::Update() {
    // Looked up again each frame until one is found; CheckBeaten does nothing before that.
    if (!bests_) bests_ = engine::FindObjectOfType<RideBestsController>();
    CheckBeaten();
    showTime.Update(WispModules::UtilityCollection::WispUtility::interfaceDeltaTime());
}

void BestBeatenCelebration::CheckBeaten() {
    const RideBestsController* bests = bests_.Get();
    if (!bests) return;
    const RideBests& before = bests->atStart();
    const RideBests run = bests->Run();
    // Only a best there was to beat; compared as stored (floats), like the bests themselves.
    const struct {
        const char* kind;
        bool beaten;
    } kinds[] = {
        {"distance",
         before.distance > 0.0 && static_cast<float>(run.distance) > static_cast<float>(before.distance)},
        {"height", before.height > 0.0f && run.height > before.height},
        {"speed", before.speed > 0.0f && run.speed > before.speed},
        {"challenges", before.challenges > 0 && run.challenges > before.challenges},
    };
    for (const auto& k : kinds) {
        // A kind stays beaten for frame after frame as the run improves, so one already celebrated
        // is passed over.
        if (!k.beaten || std::find(celebrated_.begin(), celebrated_.end(), k.kind) != celebrated_.end())
            continue;
        celebrated_.push_back(k.kind);
        waiting_.push_back(k.kind);
    }
    // If distance and height are beaten in the same frame, distance shows at once and height waits
    // until a later check finds the timer stopped.
    if (!waiting_.empty() && !showTime.isRunning()) ShowNext();
}

void BestBeatenCelebration::ShowNext() {
    // Needs a waiting kind and a live bests_; CheckBeaten makes sure of both before calling.
    const std::string kind = waiting_.front();
    waiting_.pop_front();
    // The text takes the run's values as they are now, which may have grown while the kind waited.
    if (engine::Text* line = text.Get()) line->SetText(BestsText::Beaten(kind, bests_->Run()));
    if (auto* entity = banner.Get()) entity->SetVisibility(true, false);
    Effects::FireEffect(*this, "ET-Success");
    showTime.Run([this] {
        if (!waiting_.empty()) return;  // the next one takes over at once
        if (auto* entity = banner.Get()) entity->SetVisibility(false, false);
    });
}
