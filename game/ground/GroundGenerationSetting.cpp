/*
 * Does the arithmetic behind blending hill settings: clear, add weighted contributors, divide by
 * the total weight. Each step runs over the same eight ranges through one shared visitor, and the
 * inversion chance, a single value and not a range, is handled beside it. The result is a weighted
 * mean only if the steps run in that order.
 */
#include "game/ground/GroundGenerationSetting.h"

template <class F>
void GroundGenerationSetting::ForEachRange(const GroundGenerationSetting* other, F&& f) {
    // Both arrays must list the ranges in the same order, since they are paired by index; a range
    // added to one needs its partner in the other.
    RandomFloat* mine[] = {&width,
                           &height,
                           &sharpnessLeftLow,
                           &sharpnessLeftHigh,
                           &sharpnessRightHigh,
                           &sharpnessRightLow,
                           &leftRightRatio,
                           &deltaHeight};
    // Without another setting the partners are null, so a callback that reads its second argument
    // needs `other` to be given.
    const RandomFloat* theirs[] = {other ? &other->width : nullptr,
                                   other ? &other->height : nullptr,
                                   other ? &other->sharpnessLeftLow : nullptr,
                                   other ? &other->sharpnessLeftHigh : nullptr,
                                   other ? &other->sharpnessRightHigh : nullptr,
                                   other ? &other->sharpnessRightLow : nullptr,
                                   other ? &other->leftRightRatio : nullptr,
                                   other ? &other->deltaHeight : nullptr};
    for (std::size_t i = 0; i < std::size(mine); ++i) f(*mine[i], theirs[i]);
}

void GroundGenerationSetting::NullifyRandomFloat(RandomFloat& a) {
    a.minimum.SetValue(0.0f);
    a.maximum.SetValue(0.0f);
}

void GroundGenerationSetting::AddRandomFloat(RandomFloat& a, const RandomFloat& b, float blend) {
    // Minimum and maximum blend separately: minimums 10 and 20 with blends 1 and 3 add up to 70,
    // which a division by 4 turns into 17.5.
    a.minimum.SetValue(a.minimum.value() + b.minimum.value() * blend);
    a.maximum.SetValue(a.maximum.value() + b.maximum.value() * blend);
}

void GroundGenerationSetting::DivideRandomFloat(RandomFloat& a, float total) {
    // The total must not be 0, so at least one contributor needs a blend above 0.
    a.minimum.SetValue(a.minimum.value() / total);
    a.maximum.SetValue(a.maximum.value() / total);
}

void GroundGenerationSetting::ResetSetting() {
    ForEachRange(nullptr, [](RandomFloat& a, const RandomFloat*) { NullifyRandomFloat(a); });
    invertedChance.SetConstant(0.0f);
}

void GroundGenerationSetting::AddSetting(const GroundGenerationSetting& other, float blend) {
    ForEachRange(&other, [blend](RandomFloat& a, const RandomFloat* b) { AddRandomFloat(a, *b, blend); });
    invertedChance.SetValue(invertedChance.value() + other.invertedChance.value() * blend);
}

void GroundGenerationSetting::DivideSetting(float total) {
    ForEachRange(nullptr, [total](RandomFloat& a, const RandomFloat*) { DivideRandomFloat(a, total); });
    invertedChance.SetValue(invertedChance.value() / total);
}

void GroundGenerationSetting::Reflect(engine::Reflector& r) {
    r.Field("width", width);
    r.Field("height", height);
    r.Field("sharpnessLeftLow", sharpnessLeftLow);
    r.Field("sharpnessLeftHigh", sharpnessLeftHigh);
    r.Field("sharpnessRightHigh", sharpnessRightHigh);
    r.Field("sharpnessRightLow", sharpnessRightLow);
    r.Field("leftRightRatio", leftRightRatio);
    r.Field("deltaHeight", deltaHeight);
    r.Field("invertedChance", invertedChance);
}
