#include "app/Frontend.h"

#include "engine/core/Log.h"

// The windowed frontend arrives with the window and renderer; until then a windowed run
// says so and the caller falls back to a headless run paced to the wall clock.
std::unique_ptr<Frontend> MakeWindowFrontend(const AppOptions&) {
    engine::Log::Warning("No window backend in this build; running headless at wall-clock speed");
    return nullptr;
}
