#include "engine/assets/Prefab.h"

#include "engine/assets/TemplatePlan.h"
#include "engine/reflect/TypeRegistry.h"

MOODSLOPE_ASSET_NAMED(engine::Prefab, "Prefab")

namespace engine {

namespace {
// Moves on whenever something a plan may point at goes away or changes: a template's document
// (a plan includes the templates its document names) or the asset store's contents. Plans
// made before are then made again.
std::uint64_t& Generation() {
    static std::uint64_t generation = 1;
    return generation;
}
}  // namespace

Prefab::Prefab() = default;

Prefab::~Prefab() {
    ++Generation();
}

void Prefab::SetDocument(nlohmann::ordered_json document) {
    // A template's first document is new to every plan; a later one changes what plans that
    // included it would make.
    if (!document_.is_null()) ++Generation();
    document_ = std::move(document);
    plan_.reset();
    planRefused_ = false;
}

const TemplatePlan* Prefab::plan() const {
    return plan_ && planGeneration_ == Generation() ? plan_.get() : nullptr;
}

bool Prefab::wantsPlan() const {
    return !plan() && !(planRefused_ && planGeneration_ == Generation());
}

void Prefab::KeepPlan(std::unique_ptr<TemplatePlan> plan) const {
    planRefused_ = !plan;
    plan_ = std::move(plan);
    planGeneration_ = Generation();
}

void Prefab::ForgetPlans() {
    ++Generation();
}

}  // namespace engine
