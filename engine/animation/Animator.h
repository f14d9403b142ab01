#pragma once
// An animation state machine on an object: parameters by name, authored states, the
// current state and its normalised time (0 at its start, 1 after one length; it keeps
// growing while a looping state repeats).

#include "engine/core/Component.h"
#include "engine/reflect/EnumNames.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// Parameter kinds, numbered as authored data stores them.
enum class AnimatorParameterType { floatType = 1, intType = 3, boolType = 4, trigger = 9 };

struct AnimatorState {
    std::string name;
    /// Seconds of one pass.
    float length = 1.0f;
    bool loop = true;
    void Reflect(Reflector& r);
};

class Animator final : public Component {
public:
    /// Authored states; the first is the default state.
    std::vector<AnimatorState> states;
    /// Playback speed multiplier.
    float speed = 1.0f;

    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetBool(std::string_view name, bool value);
    /// A trigger stays set until ResetTrigger or until something consumes it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// Unset parameters read as 0 / false.
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool GetTrigger(std::string_view name) const;
    /// Clears the trigger and reports whether it was set.
    bool ConsumeTrigger(std::string_view name);
    /// The kind a parameter was last written as, or false when it never was.
    bool TryGetParameterType(std::string_view name, AnimatorParameterType& type) const;

    /// Plays the named state from `normalizedTime`; false (logged) when there is no such state.
    bool Play(std::string_view stateName, float normalizedTime = 0.0f);
    /// The current state's name ("" without states).
    const std::string& currentStateName() const;
    float normalizedTime() const { return normalizedTime_; }
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }

    void Reflect(Reflector& r) override;
    void Update() override;

private:
    struct Parameter {
        AnimatorParameterType type = AnimatorParameterType::floatType;
        float number = 0.0f;
        int integer = 0;
        bool flag = false;
    };
    Parameter& Write(std::string_view name, AnimatorParameterType type);
    const Parameter* Find(std::string_view name) const;

    std::unordered_map<std::string, Parameter> parameters_;
    int current_ = 0;
    float normalizedTime_ = 0.0f;
};

}  // namespace engine

MOODSLOPE_ENUM_NAMES(engine::AnimatorParameterType, "", "float", "", "int", "bool", "", "", "", "",
                     "trigger");
