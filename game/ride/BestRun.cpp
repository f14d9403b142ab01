/*
 * Holds a borrowed pointer to the session's recording and moves best runs to and from disk. Keep
 * adds the ghost to a copy, so the session's own recording is left unchanged.
 */
#include "game/ride/BestRun.h"

#include "engine/platform/Settings.h"

namespace BestRun {

namespace {
RunRecording* gSession = nullptr;
}  // namespace

std::filesystem::path File() {
    const std::filesystem::path& settings = engine::Settings::Default().path();
    return settings.parent_path() / "best-run.json";
}

void SetSessionRecording(RunRecording* recording) {
    gSession = recording;
}

RunRecording* sessionRecording() {
    return gSession;
}

std::optional<RunRecording> Load(const std::filesystem::path& file, const std::string& version,
                                 std::string& error) {
    std::optional<RunRecording> run = RunRecording::Load(file, version, error);
    // A failed load passes its own error through; this text is only for a file that loaded without
    // samples.
    if (run && run->ghost.empty()) {
        error = "a recording without a ghost track";
        return std::nullopt;
    }
    return run;
}

bool Keep(const GhostTrack& ghost) {
    if (!gSession) return false;
    RunRecording kept = *gSession;
    kept.ghost = ghost;
    // With an error code a filesystem failure here does not throw; Save's result decides.
    std::error_code error;
    std::filesystem::create_directories(File().parent_path(), error);
    return kept.Save(File());
}

}  // namespace BestRun
