/*
 * Keeps the display's size and sleep setting in one shared state that the static accessors read
 * and write.
 */
#include "Engine/Screen.h"

namespace Engine {
namespace {

struct State {
    // These values stand until SetSize or SetNeverSleep replaces them.
    std::int32_t width = 1080;
    std::int32_t height = 1920;
    bool neverSleep = false;
};

State& S()
{
    static State state;
    return state;
}

} // namespace

std::int32_t Screen::width() { return S().width; }
std::int32_t Screen::height() { return S().height; }

void Screen::SetSize(std::int32_t width, std::int32_t height)
{
    S().width = width;
    S().height = height;
}

bool Screen::neverSleep() { return S().neverSleep; }
void Screen::SetNeverSleep(bool never) { S().neverSleep = never; }

} // namespace Engine
