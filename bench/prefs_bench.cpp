// How long saving the whole preference store takes, fsyncs included. The game saves on every
// checkpoint, so this has to stay well inside one frame's slack (target: 5 ms for 600 keys, more
// than a long career holds), and what owning the save costs a start (target: 0.1 ms).
//
// The files go in a scratch folder under the current directory rather than /tmp, which may be a
// RAM disk where fsync costs nothing and the figure would flatter us.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/json_file_preference_store.h"
#include "engine/log.h"
#include "engine/save_folder_lock.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 600;

fs::path make_scratch_folder() {
    std::string name = (fs::current_path() / "bench_prefs_XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) return {};
    return name;
}

// Roughly what a long career holds: per-delivery records as ints, settings and times as floats.
void fill(zv::PreferenceStore& store) {
    for (int i = 0; i < kKeys; ++i) {
        const std::string key = "Delivery_" + std::to_string(i / 3) + "_" + std::to_string(i % 3);
        if (i % 2 == 0) {
            store.set_int(key + "_stars", i * 37 - 5000);
        } else {
            store.set_float(key + "_best_time", 12.5f + static_cast<float>(i) * 0.173f);
        }
    }
}

void BM_SavePrefs(benchmark::State& state) {
    const fs::path folder = make_scratch_folder();
    if (folder.empty()) {
        state.SkipWithError("cannot make a scratch folder");
        return;
    }
    zv::Log log;
    zv::JsonFilePreferenceStore store(folder / "zorvant" / "prefs.json", log);
    fill(store);
    // The first save creates the folder and has no backup to keep; measure the steady state.
    if (!store.save()) state.SkipWithError("first save failed");
    std::int32_t money = 0;
    for (auto _ : state) {
        store.set_int("Money_all", ++money);
        if (!store.save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_SavePrefs)->UseRealTime()->Unit(benchmark::kMillisecond);

// Startup cost, for comparison: reading and checking the same file.
void BM_LoadPrefs(benchmark::State& state) {
    const fs::path folder = make_scratch_folder();
    if (folder.empty()) {
        state.SkipWithError("cannot make a scratch folder");
        return;
    }
    zv::Log log;
    const fs::path path = folder / "prefs.json";
    {
        zv::JsonFilePreferenceStore store(path, log);
        fill(store);
        if (!store.save()) state.SkipWithError("save failed");
    }
    for (auto _ : state) {
        zv::JsonFilePreferenceStore store(path, log);
        benchmark::DoNotOptimize(store.entries().size());
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_LoadPrefs)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

// What owning the save adds to a start: taking the lock beside the save (the folder exists, as on
// every start but the first) and, at the end of the run, letting it go. Target: 0.1 ms.
void BM_AcquireSaveLock(benchmark::State& state) {
    const fs::path folder = make_scratch_folder();
    if (folder.empty()) {
        state.SkipWithError("cannot make a scratch folder");
        return;
    }
    const fs::path save = folder / "prefs.json";
    for (auto _ : state) {
        zv::SaveFolderLock lock = zv::SaveFolderLock::acquire(save);
        if (lock.state() != zv::SaveFolderLock::State::held) {
            state.SkipWithError("the lock was not taken");
            break;
        }
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_AcquireSaveLock)->UseRealTime()->Unit(benchmark::kMicrosecond);
