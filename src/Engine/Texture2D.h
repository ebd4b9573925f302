#pragma once
// A picture in memory: rows from the top, four channels (RGBA) or three (RGB, no alpha). The
// capture and the image writers pass these between the toolkit and the presentation backend.
#include <cstdint>
#include <vector>

#include "Engine/MeshEffect.h" // Color32

namespace Engine {

enum class TextureFormat { RGBA32, RGB24 };

class Texture2D {
public:
    // Negative sizes are taken as 0.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    int channels() const { return format_ == TextureFormat::RGBA32 ? 4 : 3; }

    // Pixels outside the picture read as clear and are not written.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);

    std::vector<std::uint8_t>& data() { return data_; }
    const std::vector<std::uint8_t>& data() const { return data_; }

private:
    int width_;
    int height_;
    TextureFormat format_;
    std::vector<std::uint8_t> data_;
};

} // namespace Engine
