/*
 * Picks a line from the state of the face link and writes it into the text on its own object,
 * falling back to the authored text when there is nothing to say. Notice works from the live link
 * when there is one, else from the stored settings and the camera lookup made in OnEnable.
 */
#include "game/ui/CameraNotice.h"

#include "engine/core/GameObject.h"
#include "engine/media/WebCam.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/sentiment/SentimentLinkSwitch.h"

MOODSLOPE_COMPONENT(CameraNotice)

using Status = SentimentLinkSwitch::Status;

void CameraNotice::Reflect(engine::Reflector& r) {
    r.Field("noCameraText", noCameraText);
    r.Field("cameraOffText", cameraOffText);
    r.Field("switchedOffText", switchedOffText);
}

std::string CameraNotice::Notice() const {
    const SentimentLinkSwitch* link = SentimentLinkSwitch::current();
    const Status status =
        link ? link->status()
             : SentimentLinkSwitch::StatusOf(SentimentLinkSwitch::StoredFollowsFace(),
                                             SentimentLinkSwitch::StoredCamera(), cameraListed_);
    switch (status) {
        case Status::following:
            return {};
        case Status::switchedOff:
            return switchedOffText;
        case Status::cameraOff:
            return cameraOffText;
        case Status::noCamera:
            return noCameraText;
    }
    return {};
}

void CameraNotice::OnEnable() {
    // Must come before Update, whose call to Notice reads cameraListed_ when there is no link.
    if (!SentimentLinkSwitch::current()) cameraListed_ = !engine::WebCam::devices().empty();
    Update();
}

void CameraNotice::Update() {
    engine::Text* text = gameObject().GetComponent<engine::Text>();
    if (!text) return;
    // Read once, before the first SetText: a later read would take a notice for the authored text.
    if (!authoredRead_) {
        authoredRead_ = true;
        authoredText_ = text->text;
    }
    const std::string notice = Notice();
    const std::string& shown = notice.empty() ? authoredText_ : notice;
    if (text->text != shown) text->SetText(shown);
}
