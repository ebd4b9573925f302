#pragma once
// Video decoding through libavformat and libavcodec, frames converted to RGBA by libswscale.
// Only the picture is decoded; the intro's sound track is not played.
#include <memory>
#include <string>

#include "Engine/VideoPlayer.h"

namespace Engine::Sdl {

// nullptr (logged) when the file cannot be opened or holds no decodable video stream.
std::unique_ptr<IVideoDecoder> OpenVideo(const std::string& path);

} // namespace Engine::Sdl
