/*
 * Converts pictures to PNG or JPEG bytes and back, entirely in memory. Encoding wraps the pixels
 * in a surface and lets SDL_image write to a custom stream that fills a vector. Decoding first
 * reads the size from the PNG or JPEG header, so that oversized input is turned away before
 * SDL_image sees it, then copies the decoded surface into an RGBA picture. Both directions get
 * their functions from ImageLibrary, which may wait for the library to load, and give an empty
 * result on failure.
 */
#include "Engine/Sdl/ImageCodec.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include <SDL.h>

#include "Engine/Log.h"
#include "Engine/Sdl/ImageLibrary.h"

namespace Engine::Sdl {
namespace {

// An SDL stream that collects what is written into a growing buffer.
struct Sink {
    std::vector<std::uint8_t> bytes;
    std::size_t at = 0;
};

Sint64 SinkSize(SDL_RWops* rw)
{
    return static_cast<Sint64>(static_cast<Sink*>(rw->hidden.unknown.data1)->bytes.size());
}

Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence)
{
    auto* s = static_cast<Sink*>(rw->hidden.unknown.data1);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(s->at)
                                                : static_cast<Sint64>(s->bytes.size());
    const Sint64 to = base + offset;
    if (to < 0) return SDL_SetError("seek before the start");
    // The position may lie past the end; the next write then grows the buffer and the gap is
    // filled with zeros.
    s->at = static_cast<std::size_t>(to);
    return to;
}

size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t SinkWrite(SDL_RWops* rw, const void* ptr, size_t size, size_t num)
{
    auto* s = static_cast<Sink*>(rw->hidden.unknown.data1);
    const std::size_t n = size * num;
    // Grows only when the write passes the end, so a writer that seeks back overwrites bytes in
    // place.
    if (s->at + n > s->bytes.size()) s->bytes.resize(s->at + n);
    std::memcpy(s->bytes.data() + s->at, ptr, n);
    s->at += n;
    return num;
}

// Frees the stream but not the Sink, which lives on Encode's stack and is still read after
// closing.
int SinkClose(SDL_RWops* rw)
{
    SDL_FreeRW(rw);
    return 0;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The picture must outlive the surface. Rows are taken as tightly packed: the pitch is the width
// times the channels.
SurfacePtr ToSurface(const Texture2D& image)
{
    const bool rgba = image.format() == TextureFormat::RGBA32;
    // The surface borrows the picture's bytes; SDL_image only reads them.
    auto* pixels = const_cast<std::uint8_t*>(image.data().data());
    return {SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.width(), image.height(), rgba ? 32 : 24,
                                               image.width() * image.channels(),
                                               rgba ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24),
            SDL_FreeSurface};
}

template <typename Save>
std::vector<std::uint8_t> Encode(const Texture2D& image, const char* kind, Save save)
{
    if (image.width() == 0 || image.height() == 0) return {};
    const ImageApi* img = ImageLibrary();
    if (!img) return {};
    SurfacePtr surface = ToSurface(image);
    if (!surface) {
        Log(LogLevel::Error, std::string(kind) + " encoding: " + SDL_GetError());
        return {};
    }
    Sink sink;
    // Allocated last, because only the save call closes it; an early return after this point would
    // leak it.
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return {};
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->read = SinkRead;
    rw->write = SinkWrite;
    rw->close = SinkClose;
    rw->hidden.unknown.data1 = &sink;
    if (save(*img, surface.get(), rw) != 0) {
        Log(LogLevel::Error, std::string(kind) + " encoding: " + SDL_GetError());
        return {};
    }
    // A member is not moved implicitly on return, so without std::move the whole buffer would be
    // copied.
    return std::move(sink.bytes);
}

struct Header {
    const char* type; // SDL_image's name of the format
    int width;
    int height;
};

// Big-endian, 0 to 65535; the caller must have checked that at + 1 is in range. The casts keep
// bytes from 0x80 up from being sign-extended where char is signed.
int Be16(std::string_view b, std::size_t at)
{
    return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}

std::optional<Header> PngHeader(std::string_view b)
{
    // 24 bytes cover the signature (8), the chunk's length and type (4 each), the width at 16 and
    // the height at 20.
    if (b.size() < 24 || !b.starts_with("\x89PNG\r\n\x1a\n") || b.substr(12, 4) != "IHDR") return std::nullopt;
    // Sides are 31-bit; anything above 16 bits is refused by the caller anyway.
    if (Be16(b, 16) != 0 || Be16(b, 20) != 0) return Header{"PNG", 1 << 16, 1 << 16};
    // The upper halves are zero here, so the lower ones are the whole value: bytes 00 00 02 80 at
    // 16 give a width of 0x0280 = 640.
    return Header{"PNG", Be16(b, 18), Be16(b, 22)};
}

// The size from the first start-of-frame marker, walking the segments before it.
std::optional<Header> JpegHeader(std::string_view b)
{
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF || static_cast<unsigned char>(b[1]) != 0xD8)
        return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
        const unsigned marker = static_cast<unsigned char>(b[at + 1]);
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        // These markers stand alone, with no length after them.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt; // image data or end before any frame
        // The length counts its own two bytes, so less than 2 is malformed. A segment at 2 with
        // length 16 puts the next marker at 2 + 2 + 16 = 20.
        const std::size_t length = static_cast<std::size_t>(Be16(b, at + 2));
        if (length < 2) return std::nullopt;
        // C4, C8 and CC fall within the range but do not start a frame.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size()) return std::nullopt;
            // After the marker and length comes one byte of precision, then the height, then the
            // width.
            return Header{"JPG", Be16(b, at + 7), Be16(b, at + 5)};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<Texture2D> SdlImageDecoder::Decode(std::string_view bytes, int maxSide)
{
    std::optional<Header> header = PngHeader(bytes);
    if (!header) header = JpegHeader(bytes);
    // SDL_RWFromConstMem takes the size as an int.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    if (!header || header->width <= 0 || header->height <= 0 || header->width > maxSide || header->height > maxSide)
        return std::nullopt;
    const ImageApi* img = ImageLibrary();
    if (!img) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    // The 1 hands the stream over to SDL_image, which closes it on failure too.
    SurfacePtr surface(img->LoadTyped_RW(rw, 1, header->type), SDL_FreeSurface);
    // The limit was checked against the header, so a picture decoded to another size is refused.
    if (!surface || surface->w != header->width || surface->h != header->height) return std::nullopt;
    return FromSurface(surface.get());
}

std::vector<std::uint8_t> SdlImageEncoder::EncodePng(const Texture2D& image)
{
    return Encode(image, "PNG",
                  [](const ImageApi& img, SDL_Surface* s, SDL_RWops* rw) { return img.SavePNG_RW(s, rw, 1); });
}

std::vector<std::uint8_t> SdlImageEncoder::EncodeJpg(const Texture2D& image, int quality)
{
    return Encode(image, "JPEG", [quality](const ImageApi& img, SDL_Surface* s, SDL_RWops* rw) {
        return img.SaveJPG_RW(s, rw, 1, quality);
    });
}

// The caller keeps the surface. A null one gives a 0 by 0 picture; a failed conversion gives one
// of the surface's size with no pixels copied in.
Texture2D FromSurface(SDL_Surface* surface)
{
    Texture2D out(surface ? surface->w : 0, surface ? surface->h : 0, TextureFormat::RGBA32);
    if (!surface) return out;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) return out;
    SDL_LockSurface(rgba.get());
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    // Copied row by row, since the surface's pitch may be wider than its pixels.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data().data() + row * static_cast<std::size_t>(y),
                    src + static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(y), row);
    SDL_UnlockSurface(rgba.get());
    return out;
}

} // namespace Engine::Sdl
