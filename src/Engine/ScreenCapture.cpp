/*
 * Passes a capture on to the one installed reader, kept in a function-local static, and gives
 * nothing when there is none.
 */
#include "Engine/ScreenCapture.h"

namespace Engine {
namespace {

std::shared_ptr<IScreenReader>& Reader()
{
    static std::shared_ptr<IScreenReader> reader;
    return reader;
}

} // namespace

std::optional<Texture2D> ScreenCapture::ReadPixels()
{
    if (!Reader()) return std::nullopt;
    return Reader()->ReadPixels();
}

void ScreenCapture::Install(std::shared_ptr<IScreenReader> reader) { Reader() = std::move(reader); }

} // namespace Engine
