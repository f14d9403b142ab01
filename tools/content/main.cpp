// moodslope_content: draws the game's textures and synthesises its sounds.
//
//     moodslope_content [assets folder]
//
// Writes assets/textures/*.png and assets/sounds/*.ogg (the documents beside them, which say
// how the game uses each file, are authored by hand). The output is the same on every run.

#include "engine/core/Log.h"
#include "tools/content/ChallengeArt.h"
#include "tools/content/Sounds.h"
#include "tools/content/Textures.h"

#include <filesystem>

int main(int argc, char** argv) {
    const std::filesystem::path assets = argc > 1 ? argv[1] : MOODSLOPE_ASSETS_DIR;
    const bool textures = content::WriteTextures(assets / "textures");
    const bool sounds = content::WriteSounds(assets / "sounds");
    const bool challengeArt = content::WriteChallengeArt(assets / "textures");
    engine::Log::Info("content written to {}", assets.string());
    return textures && sounds && challengeArt ? 0 : 1;
}
