/*
 * Finds a gamepad with rumble motors on demand and sends it one timed rumble, keeping the opened
 * pad between calls.
 */
#include "engine/platform/Haptics.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {
SDL_GameController* OpenRumblePad() {
    static SDL_GameController* pad = nullptr;
    // While the kept pad stays attached no scan is made; once unplugged it is closed and the
    // search starts over.
    if (pad && SDL_GameControllerGetAttached(pad)) return pad;
    if (pad) SDL_GameControllerClose(pad);
    pad = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* candidate = SDL_GameControllerOpen(i);
        if (candidate && SDL_GameControllerHasRumble(candidate)) return pad = candidate;
        if (candidate) SDL_GameControllerClose(candidate);
    }
    return nullptr;
}
}  // namespace

bool Haptics::Rumble(float lowFrequency, float highFrequency, int milliseconds) {
    // Only a windowed game has SDL running; headless runs feel nothing.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return false;
    SDL_GameController* pad = OpenRumblePad();
    if (!pad) return false;
    // Clamped first, because converting a float beyond the Uint16 range is undefined: 1.5 gives
    // 65535 and 0.5 gives 32767.
    auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    return SDL_GameControllerRumble(pad, motor(lowFrequency), motor(highFrequency),
                                    static_cast<Uint32>(std::max(0, milliseconds))) == 0;
}

}  // namespace engine
