#pragma once
// The sentiment service's address on the settings screen, a choice among authored presets.
// An address of the player's own (written in the settings file, or given on the command line)
// is one more choice, "custom", and stays one after another preset is picked: it is kept
// under "sentimentUrlCustom", so stepping through the presets never loses it.

#include "game/ui/ScreenInteraction_SettingChoice.h"

namespace engine {
class Reflector;
}

struct SentimentServicePreset {
    /// As shown on the control.
    std::string name;
    /// A wss:// address.
    std::string url;

    void Reflect(engine::Reflector& r);
};

class ScreenInteraction_SentimentService final : public ScreenInteraction_SettingChoice {
public:
    static constexpr const char* kCustomKey = "sentimentUrlCustom";

    std::vector<SentimentServicePreset> presets;

    void Reflect(engine::Reflector& r) override;

protected:
    std::vector<std::string> Choices() override;
    int InForce() override;
    void Choose(int index) override;

private:
    std::vector<std::string> urls_;  // the addresses behind the choices, as listed
    bool hasCustom_ = false;         // the last of them is the player's own
};
