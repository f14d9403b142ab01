/*
 * Offers the service presets, and the player's own address where there is one, to the setting
 * control. Choices builds urls_ side by side with the labels, so one index serves both, and
 * InForce and Choose depend on that list. The custom address always goes last, where Choose finds
 * it again.
 */
#include "game/ui/ScreenInteraction_SentimentService.h"

#include "engine/core/Log.h"
#include "engine/net/WebSocket.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/Reflector.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/sentiment/GameServerBehaviour.h"

#include <algorithm>

MOODSLOPE_COMPONENT(ScreenInteraction_SentimentService)

void SentimentServicePreset::Reflect(engine::Reflector& r) {
    r.Field("name", name);
    r.Field("url", url);
}

void ScreenInteraction_SentimentService::Reflect(engine::Reflector& r) {
    ScreenInteraction_SettingChoice::Reflect(r);
    r.Field("presets", presets);
}

std::vector<std::string> ScreenInteraction_SentimentService::Choices() {
    urls_.clear();
    hasCustom_ = false;
    std::vector<std::string> shown;
    for (const auto& preset : presets) {
        // Left out of both lists, so labels and addresses stay aligned.
        if (!engine::WebSocketUrl::Parse(preset.url)) {
            engine::Log::Warning("{}: the preset \"{}\" is not a wss:// address; left out",
                                 gameObject().name(), preset.name);
            continue;
        }
        urls_.push_back(preset.url);
        shown.push_back(preset.name);
    }
    // The player's own address: the one in force when it is none of the presets, else the
    // one kept from before.
    std::string custom = GameServerBehaviour::AddressInForce();
    // A preset is in force, so the custom entry can only come from the address kept in the
    // settings.
    if (std::find(urls_.begin(), urls_.end(), custom) != urls_.end())
        custom = engine::Settings::Default().GetString(kCustomKey);
    // The second search drops a kept address that equals a preset, which would otherwise be listed
    // twice.
    if (!custom.empty() && engine::WebSocketUrl::Parse(custom) &&
        std::find(urls_.begin(), urls_.end(), custom) == urls_.end()) {
        urls_.push_back(custom);
        shown.push_back("custom");
        hasCustom_ = true;
    }
    return shown;
}

int ScreenInteraction_SentimentService::InForce() {
    const std::string inForce = GameServerBehaviour::AddressInForce();
    const auto it = std::find(urls_.begin(), urls_.end(), inForce);
    // An address that was not listed, such as one that fails to parse, gives -1, and the control
    // then shows "-".
    return it == urls_.end() ? -1 : static_cast<int>(it - urls_.begin());
}

void ScreenInteraction_SentimentService::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(urls_.size())) return;
    // The player's own address is kept before a preset takes its place in "sentimentUrl".
    if (hasCustom_) engine::Settings::Default().SetString(kCustomKey, urls_.back());
    GameServerBehaviour::ChooseUrl(urls_[static_cast<std::size_t>(index)]);
}
