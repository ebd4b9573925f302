#pragma once
// Grabs the whole screen into "screenshot.png" in the game's file directory (every capture
// replaces the previous one). The immediate form captures now; the routine form captures at
// the end of a later frame, writes at the end of the frame after, and reports through handler,
// unless the calling component's object is deactivated or destroyed first.
#include <string>

#include "Code/Tool/NetworkTool.h"

namespace Engine {
class Component;
}

class CaptureTool {
public:
    CaptureTool() = delete;

    static inline const std::string FileName = "screenshot.png";

    // The path written, or "" on failure (logged).
    static std::string FullScreen();
    // handler may be empty; it receives the success flag and the path, written or not.
    static void FullScreen(Engine::Component& behaviour, ToolEvent<std::string> handler);
};
