/*
 * Saves the screen as a PNG in the data directory, either inside the call or in a routine of the
 * given component. Both ways read the pixels through ReadScreen and log its exceptions. The
 * immediate form then answers with an empty path, the routine with a false flag to its handler.
 */
#include "Code/Tool/CaptureTool.h"

#include <optional>
#include <stdexcept>

#include "Code/Tool/ImageTool.h"
#include "Code/Tool/StorageTool.h"
#include "Engine/Component.h"
#include "Engine/Routine.h"
#include "Engine/ScreenCapture.h"
#include "OtherSDK/LogTool.h"

namespace {

// The screen's pixels as an RGB picture of the screen's size.
Engine::Texture2D ReadScreen()
{
    auto pixels = Engine::ScreenCapture::ReadPixels();
    if (!pixels) throw std::runtime_error("the screen cannot be read");
    // A picture that is already RGB24 is moved out, which spares a second pass over its pixels.
    if (pixels->format() == Engine::TextureFormat::RGB24) return std::move(*pixels);
    return ImageTool::RgbCopy(*pixels);
}

Engine::Routine Capture(ToolEvent<std::string> handler)
{
    co_await Engine::WaitEndOfFrame{};
    std::optional<Engine::Texture2D> image;
    try {
        image = ReadScreen();
    } catch (const std::exception& e) {
        LogTool::Error(e.what());
    }
    co_await Engine::NextFrame{};
    co_await Engine::WaitEndOfFrame{};
    const std::string path = StorageTool::DefaultPath() + CaptureTool::FileName;
    // After a failed read the null pointer makes SavePngDirt answer false, so handler still hears
    // of the failure.
    const bool ok = ImageTool::SavePngDirt(path, image ? &*image : nullptr);
    image.reset();
    if (handler) handler(ok, path);
}

} // namespace

std::string CaptureTool::FullScreen()
{
    try {
        auto image = ReadScreen();
        const std::string path = StorageTool::DefaultPath() + FileName;
        return ImageTool::SavePngDirt(path, &image) ? path : std::string();
    } catch (const std::exception& e) {
        LogTool::Error(e.what());
        return {};
    }
}

void CaptureTool::FullScreen(Engine::Component& behaviour, ToolEvent<std::string> handler)
{
    behaviour.StartCoroutine(Capture(std::move(handler)));
}
