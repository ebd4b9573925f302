#pragma once
// Writing pictures to files as PNG or JPEG. The "Dirt" forms encode the picture as it is; the
// "Copy" forms encode an RGB copy without its alpha channel. Every writer answers false and logs
// the cause on failure (no picture, nothing encoded, the file cannot be written); none raises.
#include <string>

namespace Engine {
class Texture2D;
}

class ImageTool {
public:
    ImageTool() = delete;

    static bool SavePngDirt(const std::string& path, const Engine::Texture2D* texture);
    static bool SavePngCopy(const std::string& path, const Engine::Texture2D* texture);
    static bool SaveJpgDirt(const std::string& path, const Engine::Texture2D* texture);
    static bool SaveJpgCopy(const std::string& path, const Engine::Texture2D* texture);

    // An RGB24 copy of every pixel of the picture.
    static Engine::Texture2D RgbCopy(const Engine::Texture2D& texture);
};
