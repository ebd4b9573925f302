#include "Engine/Sdl/FontCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

#include <SDL_ttf.h>

#include "Engine/Log.h"

namespace Engine::Sdl {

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
    if (!bytes_) Log(LogLevel::Error, "cannot read font '" + path_ + "'");
}

FontCache::~FontCache()
{
    for (auto& [key, face] : faces_)
        if (face) TTF_CloseFont(face);
    if (bytes_) ::munmap(const_cast<char*>(bytes_), size_);
}

// Sizes outside this range are either unreadable or would make huge glyph surfaces.
std::int32_t FontCache::Clamp(std::int32_t size) { return std::clamp(size, 4, 400); }

TTF_Font* FontCache::Face(std::int32_t size, bool bold, bool italic)
{
    if (!bytes_) return nullptr;
    size = Clamp(size);
    const auto key = std::make_tuple(size, bold, italic);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    TTF_Font* face = TTF_OpenFontRW(SDL_RWFromConstMem(bytes_, static_cast<int>(size_)), 1, size);
    if (!face) {
        Log(LogLevel::Error, std::string("cannot open font '") + path_ + "': " + TTF_GetError());
    } else {
        TTF_SetFontStyle(face, (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0));
        TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    }
    faces_[key] = face;
    return face;
}

float FontCache::Advance(char32_t cp, const TextStyle& style)
{
    const std::int32_t size = Clamp(style.size);
    const std::uint64_t key = static_cast<std::uint64_t>(cp) << 32 | static_cast<std::uint64_t>(size) << 2 |
                              (style.bold ? 2u : 0u) | (style.italic ? 1u : 0u);
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    float adv = cp < 0x80 ? size * 0.5f : static_cast<float>(size);
    if (TTF_Font* face = Face(size, style.bold, style.italic)) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics32(face, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0)
            adv = static_cast<float>(advance);
    }
    advances_[key] = adv;
    return adv;
}

float FontCache::LineHeight(std::int32_t size)
{
    if (TTF_Font* face = Face(size, false, false)) return static_cast<float>(TTF_FontHeight(face));
    return static_cast<float>(Clamp(size)) * 1.2f;
}

float FontCache::Ascent(std::int32_t size)
{
    if (TTF_Font* face = Face(size, false, false)) return static_cast<float>(TTF_FontAscent(face));
    return static_cast<float>(Clamp(size));
}

} // namespace Engine::Sdl
