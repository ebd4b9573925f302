#pragma once
// The display the game runs on, as the backend reports it: its size in pixels and whether it
// may sleep. Headless runs keep the portrait design size.
#include <cstdint>

namespace Engine {

class Screen {
public:
    static std::int32_t width();
    static std::int32_t height();
    static void SetSize(std::int32_t width, std::int32_t height);
    static bool neverSleep();
    static void SetNeverSleep(bool never);
};

} // namespace Engine
