#pragma once
// A throwaway assets folder for module tests: files written into it load through the real
// asset store, and everything loaded is forgotten afterwards.

#include "engine/assets/Assets.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace moduletests {

class TempAssetsFolder {
public:
    TempAssetsFolder() {
        // A private folder of its own: two clones testing at once never share one.
        std::string pattern = (std::filesystem::temp_directory_path() / "moodslope-modules-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary assets folder";
        root_ = pattern;
        previous_ = engine::Assets::root();
        engine::Assets::SetRoot(root_);
    }
    ~TempAssetsFolder() {
        engine::Assets::UnloadAll();
        engine::Assets::SetRoot(previous_);
        std::filesystem::remove_all(root_);
    }
    TempAssetsFolder(const TempAssetsFolder&) = delete;
    TempAssetsFolder& operator=(const TempAssetsFolder&) = delete;

    /// `path` relative to the assets folder, with its extension.
    void Write(const std::string& path, const std::string& text) const {
        const auto file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    std::filesystem::path root_, previous_;
};

}  // namespace moduletests
