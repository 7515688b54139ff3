// Loading and saving settings files: one of real size (what Save Settings
// writes, under a kilobyte) and one at the 1 MiB bound.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "settings/kv4410_settings_file.h"

namespace varnel {
namespace {

namespace fs = std::filesystem;

fs::path BenchFile(const char* name)
{
    return fs::temp_directory_path() / ("varnel_bench_" + std::to_string(::getpid()) + "_" + name);
}

// A real settings file, or one padded to the bound with comment lines.
fs::path MakeFile(const char* name, bool padded)
{
    const fs::path path = BenchFile(name);
    fs::remove(path);
    Kv4410State state;
    state.status.verticalMargin = 12;
    static_cast<void>(SaveSettingsFile(path, state));
    if (padded) {
        std::ofstream out(path, std::ios::app);
        const std::string line = "; " + std::string(77, 'x') + "\n";
        while (fs::file_size(path) + line.size() <= kProfileFileLimit) {
            out << line;
            out.flush();
        }
    }
    return path;
}

void Load(benchmark::State& state, bool padded)
{
    const fs::path path = MakeFile(padded ? "load_big.ini" : "load.ini", padded);
    for (auto _ : state) {
        Kv4410State loaded;
        benchmark::DoNotOptimize(LoadSettingsFile(path, loaded));
    }
    fs::remove(path);
}

void Save(benchmark::State& state, bool padded)
{
    const fs::path path = MakeFile(padded ? "save_big.ini" : "save.ini", padded);
    Kv4410State settings;
    for (auto _ : state) {
        settings.status.verticalMargin = static_cast<std::uint8_t>(settings.status.verticalMargin + 1);
        if (!SaveSettingsFile(path, settings).Ok()) {
            state.SkipWithError("the file could not be saved");
            break;
        }
    }
    fs::remove(path);
}

BENCHMARK_CAPTURE(Load, real_size, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Load, one_mebibyte, true)->Unit(benchmark::kMicrosecond);
// Each save syncs the file and its folder to the disk: that dominates.
BENCHMARK_CAPTURE(Save, real_size, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Save, one_mebibyte, true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace varnel

BENCHMARK_MAIN();
