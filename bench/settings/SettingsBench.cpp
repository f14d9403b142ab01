// Saving and opening stored settings of many keys: both should grow in step with the keys
// (a save once took time in their square: 80 000 keys, 3.9 s).

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A private folder for one benchmark, removed afterwards.
class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "moodslope-bench-settings-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~Folder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    fs::path file() const { return path_ / "settings.json"; }

private:
    fs::path path_;
};

void Fill(engine::Settings& settings, int keys) {
    for (int i = 0; i < keys; ++i) settings.SetInt("key" + std::to_string(i), i);
}

void BM_SaveSettings(benchmark::State& state) {
    Folder folder;
    engine::Settings settings(folder.file());
    Fill(settings, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(settings.Save());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveSettings)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_OpenSettings(benchmark::State& state) {
    Folder folder;
    {
        engine::Settings settings(folder.file());
        Fill(settings, static_cast<int>(state.range(0)));
        settings.Save();
    }
    for (auto _ : state) {
        engine::Settings settings(folder.file());
        benchmark::DoNotOptimize(settings.HasKey("key0"));
    }
    state.SetComplexityN(state.range(0));
}
// Up to what the 4 MiB cap on a settings file admits.
BENCHMARK(BM_OpenSettings)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
