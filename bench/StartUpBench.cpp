// Process start to the first frame of the main scene, for the shipped game beside an empty SDL
// program that sets the game's hints, opens a window and presents once (both with the dummy video
// and audio drivers). The game runs its real start path: the intro is skipped by giving it a
// resource folder without the video (an intro that cannot be found ends at once), the agreement
// was accepted before, and it reports the moment the main scene's first frame was presented. The
// time counted runs from just before each spawn to the moment the program reports, so loading the
// program and its libraries is included.
//
// The reference must not run in the game's shadow (its exit, the page cache it warmed, the load
// it caused): each program has a warm-up run first, the two take turns going first, one never
// starts before the other has ended and settled, and the medians are compared.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "Engine/Settings.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Spawns program and answers the seconds from the spawn to the moment it printed; < 0 on failure.
double SpawnOnce(const std::string& program, const std::vector<char*>& envp)
{
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string arg0 = program;
    char* argv[] = {arg0.data(), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) return -1;
    // The moment is the last line printed.
    const std::size_t end = text.find_last_not_of('\n');
    const std::size_t line = end == std::string::npos ? 0 : text.find_last_of('\n', end) + 1;
    const Clock::time_point at{Clock::duration{std::strtoll(text.c_str() + line, nullptr, 10)}};
    return std::chrono::duration<double>(at - start).count();
}

// The shipped resources without the intro video, as links into the source tree.
fs::path ResourcesWithoutIntro(const fs::path& scratch)
{
    const fs::path res = scratch / "res";
    fs::create_directories(res);
    for (const auto& entry : fs::directory_iterator(fs::path(VELMORA_SOURCE_DIR) / "res"))
        if (entry.path().filename() != "Video") fs::create_symlink(entry.path(), res / entry.path().filename());
    return res;
}

// A data folder whose player accepted the agreement before.
fs::path AcceptedData(const fs::path& scratch)
{
    const fs::path data = scratch / "data";
    fs::create_directories(data);
    Engine::Settings::Open(data / "settings.db");
    Engine::Settings::SetInt("Talvek.AgrtFlag", 1);
    Engine::Settings::Save();
    return data;
}

void ProcessStartToFirstMainFrame(benchmark::State& state)
{
    const fs::path scratch = fs::temp_directory_path() / ("velmora-startup-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    std::vector<std::string> env{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "VELMORA_MARK_MAIN_FRAME=1",
                                 "VELMORA_DATA=" + AcceptedData(scratch).string(),
                                 "VELMORA_RES=" + ResourcesWithoutIntro(scratch).string()};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_", 4) != 0 && std::strncmp(*e, "VELMORA_", 8) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    // Lets the previous program's exit and its writes finish before the next one starts.
    auto spawn = [&envp](const char* program) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return SpawnOnce(program, envp);
    };
    const bool warm = spawn(VELMORA_GAME) >= 0 && spawn(VELMORA_EMPTY_WINDOW) >= 0;
    if (!warm) state.SkipWithError("the warm-up runs failed");
    std::vector<double> games, references;
    bool gameFirst = true;
    for (auto _ : state) {
        if (!warm) break;
        double seconds = -1, empty = -1;
        if (gameFirst) {
            seconds = spawn(VELMORA_GAME);
            empty = spawn(VELMORA_EMPTY_WINDOW);
        } else {
            empty = spawn(VELMORA_EMPTY_WINDOW);
            seconds = spawn(VELMORA_GAME);
        }
        gameFirst = !gameFirst;
        if (seconds < 0 || empty < 0) {
            state.SkipWithError(seconds < 0 ? "the game did not reach the main scene" : "the empty window failed");
            break;
        }
        state.SetIterationTime(seconds);
        games.push_back(seconds);
        references.push_back(empty);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
    };
    if (!games.empty()) {
        const double game = median(games), reference = median(references);
        state.counters["game_ms"] = game * 1000.0;
        state.counters["empty_window_ms"] = reference * 1000.0;
        state.counters["ratio"] = game / reference;
    }
    fs::remove_all(scratch);
}
BENCHMARK(ProcessStartToFirstMainFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

BENCHMARK_MAIN();
