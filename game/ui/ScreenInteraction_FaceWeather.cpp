#include "game/ui/ScreenInteraction_FaceWeather.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/sentiment/SentimentLinkSwitch.h"

MOODSLOPE_COMPONENT(ScreenInteraction_FaceWeather)

int ScreenInteraction_FaceWeather::InForce() {
    const SentimentLinkSwitch* link = SentimentLinkSwitch::current();
    return (link ? link->followsFace() : SentimentLinkSwitch::StoredFollowsFace()) ? 1 : 0;
}

void ScreenInteraction_FaceWeather::Choose(int index) {
    if (SentimentLinkSwitch* link = SentimentLinkSwitch::current())
        link->SetFollowsFace(index == 1);
    else  // no link in this run (a scene on its own): kept for the next one
        SentimentLinkSwitch::StoreFollowsFace(index == 1);
}
