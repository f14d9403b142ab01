#pragma once
// A scripted player for headless runs: it presses start, then holds the dive key on downhills
// and lets go before crests, through the same input path a player's keys take. It lives in the
// persistent scene and plays whichever game scene is active.

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"

#include <memory>

namespace engine {
class ScriptedInputSource;
}

class AutoplayController final : public engine::Component {
public:
    /// Let go this far (world units) before a hilltop, so the rider meets the crest unboosted.
    float releaseBeforeHilltop = 6.0f;

    /// Makes the scripted input source the game's input and a persistent autoplayer that
    /// drives it. Call once the runtime exists.
    static AutoplayController* Install();

    /// Whether the autoplayer holds the dive key now.
    bool diving() const { return diving_; }
    int presses() const { return presses_; }

    void Update() override;

private:
    bool WantsDive() const;

    std::shared_ptr<engine::ScriptedInputSource> source_;
    engine::KeyCode diveKey_ = engine::KeyCode::Space;
    bool diving_ = false;
    int presses_ = 0;
};
