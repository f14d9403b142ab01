#pragma once
// Weighted random choice: each element says whether it may be chosen now and how heavily.

#include "engine/reflect/Reflector.h"

namespace WispModules::WeightedOptions {

class IWeightedOption {
public:
    virtual ~IWeightedOption() = default;
    /// Whether this element may be chosen now; `caller` is whatever the chooser passes on.
    virtual bool IsAnOption(const void* caller) const = 0;
    /// 0 or more.
    virtual float GetWeight() const = 0;
};

/// The plain option: eligible while its weight is positive.
class WeightedOption : public IWeightedOption {
public:
    WeightedOption() = default;
    explicit WeightedOption(float optionWeight) : weight(optionWeight) {}

    float weight = 0.0f;

    bool IsAnOption(const void*) const override { return weight > 0.0f; }
    float GetWeight() const override { return weight; }
    void Reflect(engine::Reflector& r) { r.Field("weight", weight); }
};

}  // namespace WispModules::WeightedOptions
