// Closes asked from outside: the game's close guard decides, a program without one ends; signals
// reach the guard on the main thread at the next frame.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Quit.h"

namespace {

using Engine::Quit::CloseKind;

class QuitTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Application::Reset(); }
    void TearDown() override { Engine::Application::Reset(); }
};

TEST_F(QuitTest, CloseGoesToTheGuardAndWithoutOneEndsAtOnce)
{
    Engine::Quit::Close(CloseKind::Window);
    EXPECT_TRUE(Engine::Quit::Requested());
    Engine::Quit::Clear();

    std::vector<CloseKind> asked;
    Engine::Quit::SetCloseGuard([&](CloseKind kind) { asked.push_back(kind); });
    Engine::Quit::Close(CloseKind::Window);
    EXPECT_FALSE(Engine::Quit::Requested()) << "the guard decides when to end";
    EXPECT_EQ(asked, (std::vector<CloseKind>{CloseKind::Window}));

    Engine::Application::Reset();
    Engine::Quit::Close(CloseKind::Window);
    EXPECT_TRUE(Engine::Quit::Requested()) << "a reset forgets the guard of the scene it destroyed";
}

// In a child process, so that the handlers stay out of the test program.
TEST_F(QuitTest, SignalsReachTheGuardAtTheNextFrameAndASecondOneEndsAtOnce)
{
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        EXPECT_EXIT(
            {
                Engine::Quit::CatchSignals();
                Engine::Quit::SetCloseGuard([](CloseKind kind) { std::_Exit(kind == CloseKind::Signal ? 3 : 4); });
                std::raise(sig);
                Engine::Application::Step(0.01f);
                std::_Exit(5);
            },
            ::testing::ExitedWithCode(3), "")
            << "signal " << sig;
    }
    EXPECT_EXIT(
        {
            Engine::Quit::CatchSignals();
            std::raise(SIGTERM);
            std::raise(SIGTERM);
            std::_Exit(5);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

} // namespace
