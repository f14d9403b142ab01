#pragma once
// A scripted player for headless runs: it presses start, then plays the dive key in one of three
// styles, through the same input path a player's keys take. It lives in the persistent scene and
// plays whichever game scene is active.

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine {
class ScriptedInputSource;
}

/// How the scripted player uses the dive key.
enum class AutoplayStyle {
    none,  ///< never dives: the ride's floor, carried by the slopes alone
    good,  ///< dives on the downhills and lets go before the crests
    bad,   ///< dives up the climbs and over the crests, rides the downhills unboosted
};

/// "none", "good" or "bad"; nothing for any other text.
std::optional<AutoplayStyle> ParseAutoplayStyle(std::string_view text);
std::string_view AutoplayStyleName(AutoplayStyle style);

class AutoplayController final : public engine::Component {
public:
    AutoplayStyle style = AutoplayStyle::good;

    /// Let go this far (world units) before a hilltop, so the rider meets the crest unboosted.
    float releaseBeforeHilltop = 6.0f;

    /// Makes the scripted input source the game's input and a persistent autoplayer that
    /// drives it. Call once the runtime exists.
    static AutoplayController* Install(AutoplayStyle style = AutoplayStyle::good);

    /// Whether the autoplayer holds the dive key now.
    bool diving() const { return diving_; }
    int presses() const { return presses_; }

    void Update() override;

private:
    bool WantsDive() const;
    bool GoodWantsDive() const;
    bool BadWantsDive() const;

    std::shared_ptr<engine::ScriptedInputSource> source_;
    engine::KeyCode diveKey_ = engine::KeyCode::Space;
    bool diving_ = false;
    int presses_ = 0;
};
