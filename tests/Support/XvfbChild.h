#pragma once
// Runs one test of this very program again in a child process under a real X server
// (xvfb-run), with X11 video, the dummy audio driver and VELMORA_UNDER_XVFB set so that the
// child knows it is the child. An exit status of 0 alone proves nothing (a filter that matches
// no test runs none and passes), so the child's report is read back: exactly the named test ran,
// and it passed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace XvfbChild {

inline bool Available() { return std::filesystem::exists("/usr/bin/xvfb-run"); }
inline bool IsChild() { return std::getenv("VELMORA_UNDER_XVFB") != nullptr; }

// The child's exit status and everything it printed; status -1 when it could not run.
struct Outcome {
    int status = -1;
    std::string output;
};

inline Outcome Spawn(const std::string& test)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args{"/usr/bin/xvfb-run",      "-a", "-s",
                                  "-screen 0 1280x1024x24", self, "--gtest_filter=" + test};
    std::vector<std::string> env{"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "VELMORA_UNDER_XVFB=1"};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 && std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0)
            env.emplace_back(*e);
    auto pointers = [](std::vector<std::string>& v) {
        std::vector<char*> p;
        for (auto& s : v) p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    };
    auto argv = pointers(args);
    auto envp = pointers(env);
    const auto log = std::filesystem::temp_directory_path() / ("velmora-xvfb-" + std::to_string(::getpid()) + ".log");
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&io, 1, 2);
    Outcome out;
    pid_t pid = 0;
    const bool spawned = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&io);
    int status = 0;
    if (spawned && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) out.status = WEXITSTATUS(status);
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    out.output = text.str();
    std::filesystem::remove(log);
    return out;
}

// Passes when the child ran the one test named and nothing else, and that test passed.
inline ::testing::AssertionResult RunsAndPasses(const std::string& test)
{
    const Outcome child = Spawn(test);
    std::istringstream lines(child.output);
    int runs = 0;
    bool ran = false, ok = false, summary = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("[ RUN      ] ", 0) == 0) {
            ++runs;
            ran = ran || line == "[ RUN      ] " + test;
        }
        ok = ok || line.rfind("[       OK ] " + test + " (", 0) == 0;
        summary = summary || line == "[  PASSED  ] 1 test.";
    }
    if (child.status == 0 && runs == 1 && ran && ok && summary) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the child under Xvfb exited " << child.status << " after " << runs
                                         << " test(s); " << test << (ran ? " ran" : " never ran")
                                         << (ok ? " and passed" : " without passing") << ":\n"
                                         << child.output;
}

} // namespace XvfbChild
