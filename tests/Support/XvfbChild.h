#pragma once
// Runs one test of this very program again in a child process under a real X server
// (xvfb-run), with X11 video, the dummy audio driver and VELMORA_UNDER_XVFB set so that the
// child knows it is the child. Answers the child's exit status, or -1 when it could not run.
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace XvfbChild {

inline bool Available() { return std::filesystem::exists("/usr/bin/xvfb-run"); }
inline bool IsChild() { return std::getenv("VELMORA_UNDER_XVFB") != nullptr; }

inline int Run(const std::string& gtestFilter)
{
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args{"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", self, "--gtest_filter=" + gtestFilter};
    std::vector<std::string> env{"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "VELMORA_UNDER_XVFB=1"};
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "SDL_VIDEODRIVER=", 16) != 0 && std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0) env.emplace_back(*e);
    auto pointers = [](std::vector<std::string>& v) {
        std::vector<char*> p;
        for (auto& s : v) p.push_back(s.data());
        p.push_back(nullptr);
        return p;
    };
    auto argv = pointers(args);
    auto envp = pointers(env);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

} // namespace XvfbChild
