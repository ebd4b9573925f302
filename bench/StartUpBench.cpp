// Process start to the first frame of the main scene: each run spawns this program again as a
// child that goes through the real start path (intro skipped, dummy video and audio drivers) and
// reports the moment the main scene's first frame was presented; the time counted runs from just
// before the spawn to that moment, so loading the program and its libraries is included.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "FirstMainFrame.h"

extern char** environ;

namespace {

constexpr const char* kChildFlag = "--first-main-frame";

using Clock = std::chrono::steady_clock;

int Child()
{
    const StartProbe::FirstMainFrame seen = StartProbe::RunToFirstMainFrame();
    if (!seen.reached) return 1;
    std::printf("%lld\n", static_cast<long long>(seen.at.time_since_epoch().count()));
    return 0;
}

// Spawns the child and answers the seconds from the spawn to its first main frame; < 0 on failure.
double SpawnOnce(const std::string& self, const std::vector<char*>& envp)
{
    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string arg0 = self, arg1 = kChildFlag;
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty()) return -1;
    const Clock::time_point at{Clock::duration{std::strtoll(text.c_str(), nullptr, 10)}};
    return std::chrono::duration<double>(at - start).count();
}

void ProcessStartToFirstMainFrame(benchmark::State& state)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const auto data = std::filesystem::temp_directory_path() / ("velmora-startup-" + std::to_string(::getpid()));
    std::vector<std::string> env{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "VELMORA_DATA=" + data.string()};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_", 4) != 0 && std::strncmp(*e, "VELMORA_DATA=", 13) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    for (auto _ : state) {
        const double seconds = SpawnOnce(self, envp);
        if (seconds < 0) {
            state.SkipWithError("the child did not reach the main scene");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(ProcessStartToFirstMainFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kChildFlag) == 0) return Child();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
