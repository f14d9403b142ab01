#pragma once
// The game's pictures, drawn from code: one soft, rounded, pastel look.

#include <filesystem>

namespace content {

/// Writes every texture into `folder` (PNG). Returns false if any could not be written.
bool WriteTextures(const std::filesystem::path& folder);

}  // namespace content
