// The whole ulvane process against a C program doing the same durable I/O
// (read the scenario, write each layer file to a temporary file, fsync,
// rename): the ratio of the two is the cost of the C++ runtime, the decoding
// and the path lookups. Runs on VORLEX_BENCH_SCENARIO, default the largest
// real mission when the real data is there, else the demo scenario.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// A scratch folder holding a copy of the scenario as SCEN.INI.
const fs::path& work_folder() {
    static const fs::path folder = [] {
        const char* chosen = std::getenv("VORLEX_BENCH_SCENARIO");
        std::string source = chosen ? chosen : ULVANE_BENCH_SCENARIO;
        const fs::path dir = fs::temp_directory_path() / ("ulvane-bench-" + std::to_string(getpid()));
        fs::create_directories(dir);
        fs::copy_file(source, dir / "SCEN.INI", fs::copy_options::overwrite_existing);
        return dir;
    }();
    return folder;
}

void run(benchmark::State& state, const char* program, const std::string& a, const std::string& b = "",
         const std::string& c = "") {
    for (auto _ : state) {
        const pid_t child = fork();
        if (child == 0) {
            if (chdir(work_folder().c_str()) != 0) _exit(126);
            if (b.empty())
                execl(program, program, a.c_str(), static_cast<char*>(nullptr));
            else
                execl(program, program, a.c_str(), b.c_str(), c.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the program failed");
    }
}

void BM_UlvaneProcess(benchmark::State& state) { run(state, ULVANE_PROGRAM, ULVANE_GUARD_WORD "SCEN.INI"); }
void BM_DurableIoFloor(benchmark::State& state) { run(state, FLOOR_PROGRAM, "SCEN.INI", "SCEN.MAP", "SCEN.OVL"); }

BENCHMARK(BM_UlvaneProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DurableIoFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
