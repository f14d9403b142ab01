#pragma once
// One looping bed on a pooled sound player: started on demand, its volume and pitch set every
// frame, and given back to the pool when stopped (or when its owner goes).

namespace WispModules::SoundControl {
class Sound;
class SoundPlayer;
}  // namespace WispModules::SoundControl

class LoopingSound {
public:
    LoopingSound() = default;
    ~LoopingSound() { Stop(); }
    LoopingSound(const LoopingSound&) = delete;
    LoopingSound& operator=(const LoopingSound&) = delete;

    /// Sets the level (a factor on the sound's own volume) and pitch; starts the bed when it
    /// is not playing and the level is above silence, and stops it at silence.
    void Set(const WispModules::SoundControl::Sound* sound, float volume, float pitch);
    void Stop();
    bool isPlaying() const { return player_ != nullptr; }

private:
    WispModules::SoundControl::SoundPlayer* player_ = nullptr;
};
