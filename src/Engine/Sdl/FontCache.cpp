#include "Engine/Sdl/FontCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include "Engine/Log.h"

namespace Engine::Sdl {
namespace {

// Sizes outside this range are either unreadable or would make huge glyph surfaces.
constexpr std::int32_t MinSize = 4, MaxSize = 400;

} // namespace

FontCache::FontCache(std::string path) : path_(std::move(path))
{
    if (path_.empty()) return;
    // Mapped, not read: reading the 5 MB face took a tenth of the game's start.
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= std::numeric_limits<int>::max()) {
        void* map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED) {
            bytes_ = static_cast<const char*>(map);
            size_ = static_cast<std::size_t>(st.st_size);
        }
    }
    if (fd >= 0) ::close(fd);
    if (!bytes_) {
        Log(LogLevel::Error, "cannot read font '" + path_ + "'");
        return;
    }
    // The face SDL_ttf opens (the first of a collection), for its metrics only.
    if (FT_Init_FreeType(&library_) != 0 || FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(bytes_),
                                                               static_cast<FT_Long>(size_), 0, &metrics_) != 0)
        metrics_ = nullptr;
}

FontCache::~FontCache()
{
    for (auto& [key, face] : faces_)
        if (face.font) TTF_CloseFont(face.font);
    if (metrics_) FT_Done_Face(metrics_);
    if (library_) FT_Done_FreeType(library_);
    if (bytes_) ::munmap(const_cast<char*>(bytes_), size_);
}

std::int32_t FontCache::Clamp(std::int32_t size) { return std::clamp(size, MinSize, MaxSize); }

TTF_Font* FontCache::Face(std::int32_t size, bool bold, bool italic)
{
    if (!bytes_) return nullptr;
    size = Clamp(size);
    // One face per style, resized: every face FreeType opens reads the collection's tables and,
    // at its first hinted glyph, visits each of the 30,000 characters the font maps, which took a
    // tenth of the start when each size had a face of its own.
    StyledFace& face = faces_[std::make_tuple(bold, italic)];
    if (!face.tried) {
        face.tried = true;
        face.size = size;
        face.font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes_, static_cast<int>(size_)), 1, size);
        if (!face.font) {
            Log(LogLevel::Error, std::string("cannot open font '") + path_ + "': " + TTF_GetError());
            return nullptr;
        }
        TTF_SetFontStyle(face.font, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
        TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
    }
    if (!face.font) return nullptr;
    if (face.size != size) {
        if (TTF_SetFontSize(face.font, size) != 0) return nullptr;
        face.size = size;
    }
    return face.font;
}

float FontCache::Advance(char32_t cp, const TextStyle& style)
{
    const std::int32_t size = Clamp(style.size);
    const std::uint64_t key = static_cast<std::uint64_t>(cp) << 32 | static_cast<std::uint64_t>(size) << 2 |
                              (style.bold ? 2u : 0u) | (style.italic ? 1u : 0u);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    float adv = cp < 0x80 ? size * 0.5f : static_cast<float>(size);
    if (!style.bold && !style.italic && MetricAdvance(cp, size, adv)) {
    } else if (TTF_Font* face = Face(size, style.bold, style.italic)) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(face, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0)
            adv = static_cast<float>(advance);
    }
    advances_[key] = adv;
    return adv;
}

bool FontCache::MetricAdvance(char32_t cp, std::int32_t size, float& advance)
{
    // Loading each glyph through FreeType (outline, light hinting) only to learn its width took
    // a fifth of the start; the metrics table tells it a hundred times faster.
    if (!metrics_ || !FT_IS_SCALABLE(metrics_)) return false;
    if (metricsSize_ != size) {
        // As SDL_ttf sizes its faces: points at 72 dpi, so a point is a pixel.
        if (FT_Set_Char_Size(metrics_, 0, size * 64, 0, 0) != 0) return false;
        metricsSize_ = size;
    }
    FT_Fixed fixed = 0;
    if (FT_Get_Advance(metrics_, FT_Get_Char_Index(metrics_, cp), FT_LOAD_TARGET_LIGHT, &fixed) != 0) return false;
    // A loaded glyph's advance is the scaled one in 1/64 pixel, rounded to the pixel.
    const FT_Fixed subpixels = (fixed + 512) >> 10;
    advance = static_cast<float>((subpixels + 32) >> 6);
    return true;
}

const FontCache::LineMetrics& FontCache::Line(std::int32_t size)
{
    size = Clamp(size);
    if (lines_.empty()) lines_.resize(static_cast<std::size_t>(MaxSize - MinSize + 1));
    LineMetrics& line = lines_[static_cast<std::size_t>(size - MinSize)];
    if (!line.known) {
        line.known = true;
        if (TTF_Font* face = Face(size, false, false)) {
            line.ascent = static_cast<float>(TTF_FontAscent(face));
            line.height = static_cast<float>(TTF_FontHeight(face));
        } else {
            line.ascent = static_cast<float>(size);
            line.height = static_cast<float>(size) * 1.2f;
        }
    }
    return line;
}

float FontCache::LineHeight(std::int32_t size) { return Line(size).height; }

float FontCache::Ascent(std::int32_t size) { return Line(size).ascent; }

} // namespace Engine::Sdl
