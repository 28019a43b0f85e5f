// Start-up of the headless editor on the demo data set, to its first complete
// frame: documents, model, layer files, bitmaps, tiles, widgets, first drawing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "editor/app/startup.h"

namespace {

namespace fs = std::filesystem;

const std::string& demo_folder() {
    // Removed when the program ends; the folder's name lives as long as the folder.
    struct Folder {
        std::string path;
        ~Folder() { fs::remove_all(path); }
    };
    static const Folder folder{[] {
        const fs::path dir = fs::temp_directory_path() / ("vorlex-bench-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string make = std::string(VORLEX_MAKE_DEMO_DATA) + " '" + dir.string() + "' > /dev/null && cd '" +
                                 dir.string() + "' && " + VORLEX_ULVANE + " " + ULVANE_GUARD_WORD + "SCG01EA.INI";
        if (std::system(make.c_str()) != 0) std::abort();
        return dir.string();
    }()};
    return folder.path;
}

void BM_StartupToFirstFrame(benchmark::State& st) {
    if (chdir(demo_folder().c_str()) != 0) {
        st.SkipWithError("no demo folder");
        return;
    }
    setenv("VORLEX_BACKEND", "headless", 1);
    unsetenv("VORLEX_EVENTS");
    unsetenv("VORLEX_SCREENSHOT");
    for (auto _ : st) {
        auto state = std::make_unique<EditorState>();
        std::string out;
        if (start_console_phase(*state, "scg01ea.ini", out).failed() || start_graphics_phase(*state, out).failed()) {
            st.SkipWithError("start-up failed");
            return;
        }
        benchmark::DoNotOptimize(state->screen->display().pixels().data());
        state->screen->shutdown();
    }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
