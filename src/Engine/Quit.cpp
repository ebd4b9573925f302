#include "Engine/Quit.h"

#include <atomic>
#include <csignal>
#include <utility>

namespace Engine::Quit {
namespace {

std::atomic<bool>& Flag()
{
    static std::atomic<bool> flag{false};
    return flag;
}

std::function<void(CloseKind)>& Guard()
{
    static std::function<void(CloseKind)> guard;
    return guard;
}

volatile std::sig_atomic_t g_caught = 0;  // a signal came; never cleared
volatile std::sig_atomic_t g_pending = 0; // not handed to the guard yet

extern "C" void OnSignal(int sig)
{
    if (g_caught) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    g_caught = 1;
    g_pending = 1;
}

} // namespace

void Request() { Flag().store(true); }

bool Requested() { return Flag().load(); }

void Clear() { Flag().store(false); }

void SetCloseGuard(std::function<void(CloseKind)> guard) { Guard() = std::move(guard); }

void Close(CloseKind kind)
{
    // A copy: the guard may replace itself (the scene holding it goes away).
    if (auto guard = Guard()) {
        guard(kind);
        return;
    }
    Request();
}

void CatchSignals()
{
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &action, nullptr);
}

void TakeSignal()
{
    if (!g_pending) return;
    g_pending = 0;
    Close(CloseKind::Signal);
}

} // namespace Engine::Quit
