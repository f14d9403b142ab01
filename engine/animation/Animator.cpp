/*
 * Holds an object's named parameters and moves the normalised time of its current state forward.
 * The setters all go through Write, which creates a missing parameter and stamps its kind, while
 * the getters go through Find, which creates nothing. Parameters and states do not meet here:
 * setting a parameter changes no state, and only Play selects one, after which Update advances it.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void AnimatorState::Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("length", length);
    r.Field("loop", loop);
}

// The latest write decides the kind, but the other value slots keep what they held. After
// SetFloat("x", 2) and SetInteger("x", 5) the kind is int, yet GetFloat still reads 2.
Animator::Parameter& Animator::Write(std::string_view name, AnimatorParameterType type) {
    auto it = parameters_.find(std::string(name));
    if (it == parameters_.end()) it = parameters_.emplace(std::string(name), Parameter{}).first;
    it->second.type = type;
    return it->second;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
    auto it = parameters_.find(std::string(name));
    return it == parameters_.end() ? nullptr : &it->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    Write(name, AnimatorParameterType::floatType).number = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    Write(name, AnimatorParameterType::intType).integer = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    Write(name, AnimatorParameterType::boolType).flag = value;
}
void Animator::SetTrigger(std::string_view name) {
    Write(name, AnimatorParameterType::trigger).flag = true;
}
// Resetting a name that was never written creates it as an unset trigger, so TryGetParameterType
// finds it afterwards.
void Animator::ResetTrigger(std::string_view name) {
    Write(name, AnimatorParameterType::trigger).flag = false;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Find(name);
    return p ? p->number : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Find(name);
    return p ? p->integer : 0;
}
// Bools and triggers share the flag slot, so the kind is checked as well: a set trigger does not
// read as a true bool.
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->type == AnimatorParameterType::boolType && p->flag;
}
bool Animator::GetTrigger(std::string_view name) const {
    const Parameter* p = Find(name);
    return p && p->type == AnimatorParameterType::trigger && p->flag;
}

// Testing first means an unknown name is not created, and a bool is not turned into a trigger, by
// the reset.
bool Animator::ConsumeTrigger(std::string_view name) {
    if (!GetTrigger(name)) return false;
    ResetTrigger(name);
    return true;
}

bool Animator::TryGetParameterType(std::string_view name, AnimatorParameterType& type) const {
    const Parameter* p = Find(name);
    if (p) type = p->type;
    return p != nullptr;
}

// The first state with a matching name wins. A failed call leaves the current state and time as
// they were, and playing the current state again moves it to the given time.
bool Animator::Play(std::string_view stateName, float normalizedTime) {
    auto it = std::find_if(states.begin(), states.end(),
                           [&](const AnimatorState& s) { return s.name == stateName; });
    if (it == states.end()) {
        Log::Warning("Animator on {} has no state named {}", gameObject().name(), stateName);
        return false;
    }
    current_ = static_cast<int>(it - states.begin());
    normalizedTime_ = normalizedTime;
    return true;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return states.empty() ? none : states[static_cast<std::size_t>(current_)].name;
}

// Only the authored data is listed; parameters, current state and time are not.
void Animator::Reflect(Reflector& r) {
    r.Field("states", states);
    r.Field("speed", speed);
}

void Animator::Update() {
    if (states.empty()) return;
    const AnimatorState& state = states[static_cast<std::size_t>(current_)];
    // A state without length counts as finished at once, which also keeps the division below away
    // from zero.
    if (state.length <= 0.0f) {
        normalizedTime_ = 1.0f;
        return;
    }
    // With length 2, speed 1 and a step of 0.5 s, time grows by 0.25. From 0.9 a looping state
    // reaches 1.15, while any other stops at 1.
    normalizedTime_ += Time::deltaTime() * speed / state.length;
    if (!state.loop) normalizedTime_ = std::min(normalizedTime_, 1.0f);
}

}  // namespace engine

MOODSLOPE_COMPONENT_NAMED(engine::Animator, "Animator")
