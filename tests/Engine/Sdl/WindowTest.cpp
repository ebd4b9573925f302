#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Button.h"
#include "Engine/Screen.h"
#include "Engine/Sdl/Window.h"
#include "SdlTestSupport.h"

extern char** environ;

namespace {

class WindowTest : public SdlTest::World {};

// Opens the window on whatever video driver the environment names, clicks the start button
// through SDL's event queue and closes.
TEST_F(WindowTest, ScriptedClickInWindow)
{
    Engine::GameObject* canvas = Sample(30);
    int clicks = 0;
    canvas->Find("Panel/Start")->GetComponent<Engine::Button>()->onClick.AddListener([&] { ++clicks; });
    int frames = 0, width = 0;
    bool found = false;
    Engine::Sdl::WindowOptions options;
    options.maxFrames = 120;
    options.afterFrame = [&](Engine::Sdl::Window& w, int frame) {
        frames = frame;
        width = w.pixelWidth();
        if (frame == 3) found = w.ClickNode("Canvas/Panel/Start");
        if (frame > 3 && clicks > 0) w.Close();
    };
    ASSERT_EQ(Engine::Sdl::RunWindow(options), 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(clicks, 1);
    EXPECT_LT(frames, 10) << "the click lands within a frame or two";
    EXPECT_GT(width, 0);
    EXPECT_EQ(Engine::Screen::width(), width) << "the window reports its size as the screen's";
    Engine::Screen::SetSize(1080, 1920);
}

// The same under a real X server, when xvfb-run is installed.
TEST(RealWindowTest, SurvivesAScriptedClickUnderXvfb)
{
    if (std::getenv("VELMORA_UNDER_XVFB")) GTEST_SKIP() << "already the child";
    if (!std::filesystem::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> args{"/usr/bin/xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", self,
                                  "--gtest_filter=WindowTest.ScriptedClickInWindow"};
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
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the window test failed under Xvfb";
}

} // namespace
