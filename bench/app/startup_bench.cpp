// Start-up of the headless editor on the demo data set, to its first complete
// frame: documents, model, layer files, bitmaps, tiles, widgets, first drawing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "editor/app/startup.h"
#include "tools/demo_data/demo_folder.h"

using namespace vorlex::app;
using namespace demo_data;

namespace {

namespace fs = std::filesystem;

void BM_StartupToFirstFrame(benchmark::State& st) {
    if (chdir(demo_folder("startup-bench").c_str()) != 0) {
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
