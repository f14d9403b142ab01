/*
 * Supplies the settings group of the run figures between Awake and OnDestroy. The callback
 * captures nothing: each time it runs it asks the platform, the sound configuration and the face
 * link for their present values. The link and its client may each be missing, and the figures that
 * depend on them then take fallback values.
 */
#include "game/ui/SettingsStatistics.h"

#include "engine/net/WebSocket.h"
#include "engine/platform/Application.h"
#include "engine/platform/FullscreenSetting.h"
#include "engine/reflect/RunStats.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/sentiment/GameServerBehaviour.h"
#include "game/sentiment/SentimentLinkSwitch.h"
#include "modules/soundcontrol/SoundConfig.h"
#include "modules/soundcontrol/SoundMixerParameter.h"

MOODSLOPE_COMPONENT(SettingsStatistics)

namespace {

const char* StatusName(SentimentLinkSwitch::Status status) {
    switch (status) {
        case SentimentLinkSwitch::Status::following:
            return "following";
        case SentimentLinkSwitch::Status::switchedOff:
            return "switchedOff";
        case SentimentLinkSwitch::Status::cameraOff:
            return "cameraOff";
        case SentimentLinkSwitch::Status::noCamera:
            return "noCamera";
    }
    // Reached only by a value outside the enumerators above, since each case returns.
    return "unknown";
}

}  // namespace

void SettingsStatistics::Awake() {
    engine::RunStats::SetProvider("settings", [] {
        nlohmann::ordered_json out;
        out["framerate"] = engine::Application::targetFrameRate();
        out["vSync"] = engine::Application::vSyncCount();
        out["fullscreen"] = engine::FullscreenSetting::InForce();
        // Starts as an object, so having no volume parameters gives {} and not null.
        nlohmann::ordered_json volumes = nlohmann::ordered_json::object();
        for (auto* parameter : WispModules::SoundControl::SoundConfig::instance()->parameters)
            if (parameter && parameter->isVolume) volumes[parameter->parameterName] = parameter->value();
        out["volumes"] = std::move(volumes);
        // Without a current link, followsFace falls back to the stored choice and the camera name
        // is empty.
        const SentimentLinkSwitch* link = SentimentLinkSwitch::current();
        out["followsFace"] = link ? link->followsFace() : SentimentLinkSwitch::StoredFollowsFace();
        out["camera"] = link ? link->CameraInUse() : std::string();
        out["link"] = link ? StatusName(link->status()) : "none";
        // A link may have no client, so linkState can be "none" while link still names a status.
        const GameServerBehaviour* client = link ? link->client() : nullptr;
        out["linkState"] = client ? std::string(GameServerBehaviour::StateName(client->state())) : "none";
        out["sentimentUrl"] = engine::WebSocketUrl::ForLog(GameServerBehaviour::AddressInForce());
        return out;
    });
}

void SettingsStatistics::OnDestroy() {
    engine::RunStats::RemoveProvider("settings");
}
