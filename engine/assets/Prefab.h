#pragma once
// A template: an authored object hierarchy (assets/templates/*.json) that Instantiate copies.

#include "engine/reflect/DataAsset.h"

#include <cstdint>
#include <memory>

namespace engine {

class TemplatePlan;

class Prefab final : public DataAsset {
public:
    Prefab();
    ~Prefab() override;

    /// The root object's node, in the scene file format.
    const nlohmann::ordered_json& document() const { return document_; }
    void ReadDocument(const nlohmann::ordered_json& document) override { SetDocument(document); }
    /// For templates made in code (tests, tools).
    void SetDocument(nlohmann::ordered_json document);

    /// How to copy this template without reading its document again, once a copy has been
    /// made that logged nothing; nullptr before, or when something it relied on has changed
    /// since (a template's document, the asset store).
    const TemplatePlan* plan() const;
    /// True while a plan is worth recording: none yet, and no copy has refused one.
    bool wantsPlan() const;
    /// Keeps the plan a copy recorded, or (nullptr) notes that copies are made from the
    /// document from now on.
    void KeepPlan(std::unique_ptr<TemplatePlan> plan) const;

    /// Plans hold pointers to templates and data assets: call when the store forgets them.
    static void ForgetPlans();

private:
    nlohmann::ordered_json document_;
    // A cache of how to copy the document (Instantiate takes templates as const).
    mutable std::unique_ptr<TemplatePlan> plan_;
    mutable std::uint64_t planGeneration_ = 0;
    mutable bool planRefused_ = false;
};

}  // namespace engine
