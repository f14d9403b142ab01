// A stored settings file as the game opens it at start. Whatever it holds, saving must work
// and must keep it: opening the saved file and saving again writes the very same text.

#include "engine/platform/Settings.h"
#include "fuzz/support/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A private folder for the run, removed when it ends.
struct ScratchFolder {
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "moodslope-fuzz-settings-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    fs::path path;
};

const fs::path& Folder() {
    static const ScratchFolder folder;
    return folder.path;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "settings: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzsupport::Start();
    std::error_code ignored;
    for (auto& entry : fs::directory_iterator(Folder())) fs::remove(entry.path(), ignored);
    const fs::path file = Folder() / "settings.json";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::Settings first(file);
    Check(first.Save(), "the first save failed");
    const std::string saved = ReadText(file);
    engine::Settings second(file);
    Check(second.Save(), "saving the saved file failed");
    Check(ReadText(file) == saved, "a value changed between two saves");
    return 0;
}
