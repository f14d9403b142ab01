#pragma once
// The start screen's line of the player's bests, read from the stored settings each time the
// screen shows (a run that just ended has stored its own by then).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
}

class BestsPanel final : public engine::Component {
public:
    /// Where the line goes; the Text on this object when not set.
    engine::Ref<engine::Text> text;
    /// Put before the bests.
    std::string heading = "Best run   ";
    /// Shown while nothing is stored yet.
    std::string emptyText = "No best run yet: every run sets one to beat";

    /// Reads the stored bests again and shows them.
    void Refresh();

    void Reflect(engine::Reflector& r) override;
    void OnEnable() override;
};
