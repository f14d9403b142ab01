/*
 * Gives the server link its address, certificate file and camera, and passes its replies on to the
 * weather and the debug overlay. An override held for the whole process comes before the stored
 * address, and that before the built-in default. OnProcessed keeps the latest reply in two fields,
 * which the run statistics and the overlay set up in Awake both read.
 */
#include "game/sentiment/GameServerBehaviour.h"

#include "engine/core/Ref.h"
#include "engine/debuggui/DebugGui.h"
#include "engine/input/Input.h"
#include "engine/net/WebSocket.h"
#include "engine/platform/CheckedSettings.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/RunStats.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/sentiment/SentimentLinkSwitch.h"
#include "game/weather/FaceWeather.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

MOODSLOPE_COMPONENT(GameServerBehaviour)

namespace {

// An empty string means that part is not overridden; the two are judged separately.
struct EndpointOverride {
    std::string url;
    std::string caFile;
};

EndpointOverride& Override() {
    // One value shared by all instances, built on first use and so ready whatever order other
    // statics are initialised in.
    static EndpointOverride value;
    return value;
}

/// The CA that ./x play's local service is signed with, when the machine has one.
std::string LocalServiceCa() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base;
    // An empty variable counts as unset. With neither variable usable there is no folder to look
    // in, and the result is empty.
    if (data && *data)
        base = data;
    else if (home && *home)
        base = std::filesystem::path(home) / ".local/share";
    else
        return {};
    const auto file = base / "moodslope/sentiment-service/ca.pem";
    // The error_code form answers false where the other would throw, so a path that cannot be
    // checked counts as no file.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? file.string() : std::string();
}

}  // namespace

void GameServerBehaviour::SetEndpointOverride(std::string url, std::string caFile) {
    // Both parts are replaced together: an empty argument clears its part rather than keeping the
    // earlier value.
    Override() = {std::move(url), std::move(caFile)};
}

std::string GameServerBehaviour::url() const {
    return AddressInForce();
}

std::string GameServerBehaviour::AddressInForce() {
    return Override().url.empty() ? StoredUrl() : Override().url;
}

bool GameServerBehaviour::HasUrlOverride() {
    return !Override().url.empty();
}

std::string GameServerBehaviour::StoredUrl() {
    const engine::Settings& settings = engine::Settings::Default();
    // A missing key is the ordinary case and gives the default without a warning; only a stored
    // value that cannot be used is reported.
    if (!settings.HasKey(kUrlKey)) return kDefaultUrl;
    const std::string defaultText = std::string("\"") + kDefaultUrl + "\"";
    // A fallback of one NUL character tells a value that could not be read as text from a stored
    // empty string, which goes on to the address check instead.
    const std::string kNoText(1, '\0');
    const std::string stored = settings.GetString(kUrlKey, kNoText);
    if (stored == kNoText) {
        engine::CheckedSettings::WarnFallback(kUrlKey, settings.Describe(kUrlKey), "a wss:// address",
                                              defaultText);
        return kDefaultUrl;
    }
    std::string why;
    if (engine::WebSocketUrl::Parse(stored, &why)) return stored;
    // The address may carry a password: the log shows it without.
    engine::CheckedSettings::WarnFallback(kUrlKey, "\"" + engine::WebSocketUrl::ForLog(stored) + "\"",
                                          "a wss:// address (" + why + ")", defaultText);
    return kDefaultUrl;
}

// The address is stored as given; StoredUrl judges it at each reading.
void GameServerBehaviour::ChooseUrl(const std::string& address) {
    engine::Settings& settings = engine::Settings::Default();
    settings.SetString(kUrlKey, address);
    settings.Save();
    // The player's choice wins over the command line's from now on.
    Override().url.clear();
    // The restart comes last, when AddressInForce already gives the new choice. Without a current
    // switch the choice is only stored.
    if (SentimentLinkSwitch* link = SentimentLinkSwitch::current()) link->Restart();
}

std::string GameServerBehaviour::preferredDevice() const {
    return SentimentLinkSwitch::StoredCamera();
}

std::string GameServerBehaviour::trustedCaFile() const {
    if (!Override().caFile.empty()) return Override().caFile;
    std::string stored = engine::Settings::Default().GetString("sentimentCa");
    if (!stored.empty()) return stored;
    // The local service's CA is considered only while the default address is in force, so it is
    // never offered for another address. An empty result means no source named a file.
    return url() == kDefaultUrl ? LocalServiceCa() : std::string();
}

void GameServerBehaviour::Awake() {
    ServerBehaviour::Awake();
    engine::Ref<GameServerBehaviour> self(this);
    engine::RunStats::SetProvider("sentiment", [self] {
        nlohmann::ordered_json stats;
        // OnDestroy leaves this provider registered, so it tests its Ref and returns an empty
        // value once the object is gone.
        if (!self) return stats;
        stats["state"] = StateName(self->state());
        stats["framesSent"] = self->framesSent();
        stats["framesDropped"] = self->framesDropped();
        stats["repliesReceived"] = self->repliesReceived();
        stats["lastSentiment"] = self->sentiment;
        stats["isFaceInView"] = self->isFaceInView;
        return stats;
    });
    engine::Runtime::Current().System<engine::DebugGuiSystem>();
    subscriptions_.push_back(engine::DebugGui::onGui().Listen(this, &GameServerBehaviour::OnGUI));
}

void GameServerBehaviour::OnDestroy() {
    // Dropped before the base class shuts down, so OnGUI is not called on a half-closed object.
    subscriptions_.clear();
    ServerBehaviour::OnDestroy();
}

void GameServerBehaviour::Update() {
    ServerBehaviour::Update();
    // The key and the gesture both switch the overlay on and off again. The gesture counts on
    // the frame its third finger lands, so fingers held down do not flip it every frame.
    const bool threeFingers = engine::Input::touchCount() > 2;
    // A key press and a third finger landing in the same frame count as one switch, not two that
    // cancel out.
    if (engine::Input::GetKeyDown(engine::KeyCode::Slash) || (threeFingers && !hadThreeFingers_))
        isShowingDebuggingInfo = !isShowingDebuggingInfo;
    hadThreeFingers_ = threeFingers;
}

void GameServerBehaviour::OnProcessed(int newSentiment, bool newIsFaceInView) {
    sentiment = newSentiment;
    isFaceInView = newIsFaceInView;
    // A reply without a face still updates both fields for the overlay and statistics, but is not
    // passed to the weather. With a face, a sentiment of 51 is passed on as 0.2.
    if (!isFaceInView) return;
    // The weather takes it when it next eases (and a recorded run notes it there).
    FaceWeather::Answer(static_cast<float>(sentiment) / 255.0f);
}

std::string GameServerBehaviour::DebugText() const {
    return "State: " + std::string(StateName(state())) + "\nSentiment: " + std::to_string(sentiment) +
           "\nIs Face In View: " + (isFaceInView ? "True" : "False");
}

void GameServerBehaviour::OnGUI() {
    if (!isShowingDebuggingInfo) return;
    // Sizes follow the screen's width: at 1280, a is 320 and b is 32. The picture then spans 32 to
    // 352 and the text starts at 384, leaving a gap of 32. The text keeps that place when there is
    // no camera picture.
    const float a = static_cast<float>(engine::Screen::width()) * 0.25f;
    const float b = a * 0.1f;
    engine::DebugGui::SetLabelFontSize(
        static_cast<int>(std::nearbyint(b)));  // halves go to the even neighbour
    if (webCamTexture()) engine::DebugGui::DrawTexture({b, b, a, a}, *webCamTexture());
    engine::DebugGui::Label({b, a * 1.2f, a, a}, DebugText());
}
