#pragma once
// Reading back what the screen shows. The presentation backend installs the reader at
// start-up; without one (the headless loop) nothing can be read.
#include <memory>
#include <optional>

#include "Engine/Texture2D.h"

namespace Engine {

class IScreenReader {
public:
    virtual ~IScreenReader() = default;
    // The screen as it is drawn now, Screen::width() x Screen::height(), RGB24, top row first;
    // nothing when it cannot be read.
    virtual std::optional<Texture2D> ReadPixels() = 0;
};

class ScreenCapture {
public:
    static std::optional<Texture2D> ReadPixels();
    // nullptr removes the reader.
    static void Install(std::shared_ptr<IScreenReader> reader);
};

} // namespace Engine
