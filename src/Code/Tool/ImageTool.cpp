/*
 * Encodes a picture as PNG or JPEG in memory and writes the bytes to a file. The four public
 * writers differ only in the kind and the copy flag they pass to Save, which catches the
 * exceptions of copying, encoding and writing and turns them into a logged false. The file is
 * opened only once the encoding has given bytes, so a failed encoding leaves an existing file
 * untouched.
 */
#include "Code/Tool/ImageTool.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "Engine/ImageEncoder.h"
#include "Engine/Texture2D.h"
#include "OtherSDK/LogTool.h"

namespace {

enum class Kind { Png, Jpg };

// The JPEG encoder's default quality.
constexpr int JpgQuality = 75;

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot open '" + path + "' for writing");
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Closing flushes what the stream still buffers, so a full disk may show only then; the test
    // has to follow the close.
    if (!out) throw std::runtime_error("cannot write '" + path + "'");
}

bool Save(const std::string& path, const Engine::Texture2D* texture, Kind kind, bool copy)
{
    if (!texture) return false;
    try {
        // The copy lives only for the encoding, as the writer destroys it at once.
        const Engine::Texture2D* source = texture;
        // Declared outside the branch because source may point at it until the encoding is done.
        Engine::Texture2D rgb(0, 0);
        if (copy) {
            rgb = ImageTool::RgbCopy(*texture);
            source = &rgb;
        }
        const auto bytes = kind == Kind::Png ? Engine::ImageEncoder::EncodePng(*source)
                                             : Engine::ImageEncoder::EncodeJpg(*source, JpgQuality);
        if (bytes.empty()) return false;
        WriteBytes(path, bytes);
        return true;
    } catch (const std::exception& e) {
        LogTool::Error(e.what());
        return false;
    }
}

} // namespace

Engine::Texture2D ImageTool::RgbCopy(const Engine::Texture2D& texture)
{
    Engine::Texture2D rgb(texture.width(), texture.height(), Engine::TextureFormat::RGB24);
    // Pixels are carried over one by one, so the cost grows with width times height.
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x) rgb.SetPixel(x, y, texture.GetPixel(x, y));
    return rgb;
}

bool ImageTool::SavePngDirt(const std::string& path, const Engine::Texture2D* texture)
{
    return Save(path, texture, Kind::Png, false);
}
bool ImageTool::SavePngCopy(const std::string& path, const Engine::Texture2D* texture)
{
    return Save(path, texture, Kind::Png, true);
}
bool ImageTool::SaveJpgDirt(const std::string& path, const Engine::Texture2D* texture)
{
    return Save(path, texture, Kind::Jpg, false);
}
bool ImageTool::SaveJpgCopy(const std::string& path, const Engine::Texture2D* texture)
{
    return Save(path, texture, Kind::Jpg, true);
}
