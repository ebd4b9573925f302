#pragma once
// The measuring tools' look at what they measured: with VELMORA_SHOT=<file.png> set, the window
// as it shows now is saved there.
#include <cstdlib>
#include <fstream>

#include "Engine/ImageEncoder.h"
#include "Engine/ScreenCapture.h"

inline void SaveWindowShot()
{
    const char* path = std::getenv("VELMORA_SHOT");
    if (!path) return;
    if (const auto shown = Engine::ScreenCapture::ReadPixels()) {
        const auto png = Engine::ImageEncoder::EncodePng(*shown);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
}
