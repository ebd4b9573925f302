#include "Engine/Quit.h"

#include <atomic>

namespace Engine::Quit {
namespace {

std::atomic<bool>& Flag()
{
    static std::atomic<bool> flag{false};
    return flag;
}

} // namespace

void Request() { Flag().store(true); }

bool Requested() { return Flag().load(); }

void Clear() { Flag().store(false); }

} // namespace Engine::Quit
