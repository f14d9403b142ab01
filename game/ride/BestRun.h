#pragma once
// The best run kept as a recording beside the stored settings ("best-run.json"): the session's
// seed, frame times and input up to the end of that run (so --replay rides it again) and its
// ghost track (where the rider went, so it rides beside the player later as a ghost).
//
// The recording a session writes into is registered here by whoever records it (the game
// itself, always); without one nothing is kept.

#include "game/ride/RunRecording.h"

#include <filesystem>
#include <optional>
#include <string>

namespace BestRun {

/// The file beside the stored settings' file.
std::filesystem::path File();

/// The recording of this session so far (kept by the caller for the session's life), and the
/// game version it is recorded with. Null: the session is not recorded.
void SetSessionRecording(RunRecording* recording);
RunRecording* sessionRecording();

/// The kept best run, or nothing with `error` saying why (a missing file says "no such file").
/// Refused as well: another version's recording, one without a ghost track.
std::optional<RunRecording> Load(const std::filesystem::path& file, const std::string& version,
                                 std::string& error);

/// Writes the session's recording so far with `ghost` as the best run, atomically (a killed
/// game leaves the old file or the new one). False when there is no session recording or the
/// file cannot be written.
bool Keep(const GhostTrack& ghost);

}  // namespace BestRun
