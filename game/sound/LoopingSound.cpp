#include "game/sound/LoopingSound.h"

#include "modules/soundcontrol/Sound.h"
#include "modules/soundcontrol/SoundPlayer.h"

namespace {
// Below this a bed is not worth a voice.
constexpr float kSilence = 0.002f;
}  // namespace

void LoopingSound::Set(const WispModules::SoundControl::Sound* sound, float volume, float pitch) {
    if (!sound || volume <= kSilence) {
        Stop();
        return;
    }
    if (!player_) {
        player_ = sound->Play();
        player_->SetLoop(true);
        // The pool hands this player to someone else once it has ended: forget it then.
        player_->onPlayEnd.Subscribe([this](WispModules::SoundControl::SoundPlayer&) { player_ = nullptr; });
    }
    player_->SetVolume(volume * sound->volume());
    player_->SetPitch(pitch * sound->pitch());
}

void LoopingSound::Stop() {
    if (player_) player_->Stop();  // onPlayEnd clears player_
    player_ = nullptr;
}
