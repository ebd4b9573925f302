#pragma once
// A picture decoded from file bytes held in memory (a downloaded icon), drawn by an Image whose
// sprite is the handle's name. The presentation backend installs the decoder; without one, or
// for bytes that are not a PNG or JPEG within MaxSide pixels each way, nothing is made: a few
// hundred kilobytes of compressed file can unpack into gigabytes of pixels.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Engine/Texture2D.h"

namespace Engine {

class IImageDecoder {
public:
    virtual ~IImageDecoder() = default;
    // The RGBA picture, or nothing when the bytes do not decode or either side exceeds maxSide.
    virtual std::optional<Texture2D> Decode(std::string_view bytes, int maxSide) = 0;
};

class MemorySprite {
public:
    static constexpr int MaxSide = 1024;

    // The registered picture, or nullptr (logged) when the bytes are refused.
    static std::shared_ptr<const MemorySprite> FromBytes(std::string_view bytes);
    // The picture registered under a sprite name, while its handle lives.
    static const Texture2D* Find(std::string_view name);
    static bool IsMemoryName(std::string_view name);
    // nullptr removes the decoder. Answers the one it replaces, for a caller that puts it back.
    static std::shared_ptr<IImageDecoder> InstallDecoder(std::shared_ptr<IImageDecoder> decoder);

    MemorySprite(const MemorySprite&) = delete;
    MemorySprite& operator=(const MemorySprite&) = delete;
    ~MemorySprite();

    // The value for Image.sprite; never reused by another picture.
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    MemorySprite(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {}

    std::string name_;
    int width_;
    int height_;
};

} // namespace Engine
