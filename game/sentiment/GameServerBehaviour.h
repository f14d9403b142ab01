#pragma once
// The game's sentiment client: streams 299 × 299 frames, one a second of game time, to the
// sentiment service and turns each result with a face in view into the weather's target.
// Slash or three fingers switch a small overlay with the camera picture and the link's state
// on, and off again.

#include "orvel/server/ServerBehaviour.h"

#include <string>
#include <vector>

class GameServerBehaviour final : public Tavik::OrvelServer::ServerBehaviour {
public:
    /// The local development service that ./x play starts.
    static constexpr const char* kDefaultUrl = "wss://127.0.0.1:47631/";

    /// Endpoint and extra CA file from the command line; empty values fall back to the stored
    /// settings "sentimentUrl" and "sentimentCa", then to the local service. Takes effect for
    /// clients created afterwards.
    static void SetEndpointOverride(std::string url, std::string caFile);

    /// The stored-settings key of the service address.
    static constexpr const char* kUrlKey = "sentimentUrl";
    /// The stored address, or the local service when none is stored or the stored one is not
    /// a wss:// address (said once in the log; the stored text is kept).
    static std::string StoredUrl();
    /// Whether the command line named the address for this run.
    static bool HasUrlOverride();
    /// The player's choice of address: stored at once, in force over the command line's, and
    /// the link starts again with it.
    static void ChooseUrl(const std::string& address);
    /// The address the next client connects to.
    static std::string AddressInForce();

    bool isShowingDebuggingInfo = false;
    /// The last score received; -1 until the first.
    int sentiment = -1;
    bool isFaceInView = false;

    /// The overlay's label text.
    std::string DebugText() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    std::string url() const override;
    int width() const override { return 299; }
    int height() const override { return 299; }
    int fps() const override { return 1; }
    int colorDepth() const override { return 256; }
    std::string trustedCaFile() const override;
    std::string preferredDevice() const override;
    void OnProcessed(int sentiment, bool isFaceInView) override;

private:
    std::vector<engine::Subscription> subscriptions_;  // ended when this goes
    void OnGUI();

    bool hadThreeFingers_ = false;
};
