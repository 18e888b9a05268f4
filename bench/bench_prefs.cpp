// The cost of the preference store on the game's hot path: one SetInt per block broken.

#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The keys the game writes while playing, in turn.
constexpr std::array<const char*, 6> kKeys = {"Score", "TotalBlock", "BestScore", "Coin", "Stage", "Combo"};

fs::path makeStoreDir() {
    std::string pattern = (fs::temp_directory_path() / "dv-bench-prefs-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, which is why the pattern is a mutable string, and
    // creates the directory. If it fails, the fixed name is returned without being created here.
    if (!mkdtemp(pattern.data())) return fs::temp_directory_path() / "dv-bench-prefs";
    return pattern;
}

// Each pass moves to the next of the six keys. The value rises with every write, so within a run a
// key never receives the number it got six writes earlier.
void BM_SetInt(benchmark::State& state) {
    int value = 0;
    std::size_t key = 0;
    for (auto _ : state) {
        dv::PlayerPrefs::SetInt(kKeys[key], ++value);
        key = (key + 1) % kKeys.size();
    }
}
BENCHMARK(BM_SetInt);

void BM_GetInt(benchmark::State& state) {
    // Gives every key a value first, so the timed reads look up keys that exist.
    for (const char* key : kKeys) dv::PlayerPrefs::SetInt(key, 1);
    std::size_t key = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dv::PlayerPrefs::GetInt(kKeys[key]));
        key = (key + 1) % kKeys.size();
    }
}
BENCHMARK(BM_GetInt);

void BM_SetString(benchmark::State& state) {
    // Built once outside the loop, so constructing the 64 characters is not timed.
    const std::string value(64, 'n');
    for (auto _ : state) dv::PlayerPrefs::SetString("Nickname", value);
}
BENCHMARK(BM_SetString);

// Milliseconds per call over a fixed run, for the headline figures.
template <typename Call>
double millisecondsPerCall(int calls, Call&& call) {
    // Passes the index to each call and reads the clock only around the whole loop, so the clock's
    // own cost is spread over all calls. The count must be above zero, since it divides the total.
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) call(i);
    std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / calls;
}

}  // namespace

int main(int argc, char** argv) {
    dv::Log::SetConsoleEnabled(false);
    const fs::path dir = makeStoreDir();
    if (!dv::PlayerPrefs::Open(dir))
        std::fprintf(stderr, "store fell back to memory; figures are not real\n");

    // Removes the library's own flags from argv; whatever remains is reported as unrecognized and
    // ends the program.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Long enough to include the automatic checkpoints a session of play triggers.
    constexpr int kWrites = 20000;
    double setMs =
        millisecondsPerCall(kWrites, [](int i) { dv::PlayerPrefs::SetInt(kKeys[i % kKeys.size()], i); });
    int sink = 0;
    double getMs = millisecondsPerCall(
        kWrites * 10, [&](int i) { sink += dv::PlayerPrefs::GetInt(kKeys[i % kKeys.size()]); });
    benchmark::DoNotOptimize(sink);

    // The store is closed before its directory is deleted.
    dv::PlayerPrefs::Close();
    std::error_code ec;
    fs::remove_all(dir, ec);

    std::printf("RESULT prefs_setint=%.4f ms\n", setMs);
    std::printf("RESULT prefs_getint=%.6f ms\n", getMs);
    return 0;
}
