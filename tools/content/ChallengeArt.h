#pragma once
// The challenge interface's pictures: one white icon per challenge kind (tinted where they are
// drawn) and the completion check.

#include <filesystem>

namespace content {

/// Writes the challenge icons, the check and the interface's sound switch icons into `folder`
/// (PNG). False if any could not be written.
bool WriteChallengeArt(const std::filesystem::path& folder);

}  // namespace content
