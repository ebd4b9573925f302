#include "Engine/Sdl/PictureBlit.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace Engine::Sdl {
namespace {

constexpr std::uint32_t Colours = 0x00ffffffu;

// The top byte SDL's blit leaves: the output's own, but its alpha mask at alpha 128 (a loop
// of its own there).
struct Top {
    std::uint32_t keep, set;
};
Top TopOf(unsigned alpha, std::uint32_t alphaMask)
{
    return alpha == 128 ? Top{Colours, alphaMask} : Top{0xffffffffu, 0};
}

std::uint32_t BlendPixel(std::uint32_t s, std::uint32_t d, unsigned alpha, Top top)
{
    const unsigned keep = 256 - alpha;
    std::uint32_t out = d & ~Colours;
    for (int shift = 0; shift < 24; shift += 8) {
        const unsigned sc = (s >> shift) & 0xffu, dc = (d >> shift) & 0xffu;
        out |= ((dc * keep + sc * alpha) >> 8) << shift;
    }
    return (out & top.keep) | top.set;
}

// Blends picture, placed with its corner at (x, y), onto out within out's clip rectangle.
void Blend(const SDL_Surface& picture, SDL_Surface& out, int x, int y, unsigned alpha)
{
    const SDL_Rect placed{x, y, picture.w, picture.h};
    SDL_Rect area{};
    if (!SDL_IntersectRect(&placed, &out.clip_rect, &area)) return;
    const auto* from =
        static_cast<const std::uint8_t*>(picture.pixels) + (area.y - y) * picture.pitch + (area.x - x) * 4;
    auto* to = static_cast<std::uint8_t*>(out.pixels) + area.y * out.pitch + area.x * 4;
    for (int row = 0; row < area.h; ++row, from += picture.pitch, to += out.pitch)
        BlendPixels(reinterpret_cast<const std::uint32_t*>(from), reinterpret_cast<std::uint32_t*>(to), area.w, alpha,
                    out.format->Amask);
}

#if defined(__x86_64__)
// Eight pixels at a time, each channel widened to 16 bits: d * 256 + (s - d) * a lies in
// 0..65280, so it may be taken modulo 65536. The top byte is weighed 0, so it stays. Unpacking
// and packing work within each 128-bit half alike, so the pixels keep their order.
__attribute__((target("avx2"))) __m256i BlendHalf(__m256i s, __m256i d, __m256i alphas)
{
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_slli_epi16(d, 8), _mm256_mullo_epi16(_mm256_sub_epi16(s, d), alphas)), 8);
}

__attribute__((target("avx2"))) int BlendWide(const std::uint32_t* src, std::uint32_t* dst, int n, unsigned alpha,
                                              Top top)
{
    const short a = static_cast<short>(alpha);
    const __m256i as = _mm256_setr_epi16(a, a, a, 0, a, a, a, 0, a, a, a, 0, a, a, a, 0);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i topKeep = _mm256_set1_epi32(static_cast<int>(top.keep)),
                  topSet = _mm256_set1_epi32(static_cast<int>(top.set));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i lo = BlendHalf(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), as);
        const __m256i hi = BlendHalf(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), as);
        const __m256i blended = _mm256_packus_epi16(lo, hi);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            _mm256_or_si256(_mm256_and_si256(blended, topKeep), topSet));
    }
    return i;
}
#endif

} // namespace

void BlendPixels(const std::uint32_t* src, std::uint32_t* dst, int n, unsigned alpha, std::uint32_t alphaMask)
{
    const Top top = TopOf(alpha, alphaMask);
    int i = 0;
#if defined(__x86_64__)
    static const bool wide = __builtin_cpu_supports("avx2");
    if (wide) i = BlendWide(src, dst, n, alpha, top);
#endif
    for (; i < n; ++i) dst[i] = BlendPixel(src[i], dst[i], alpha, top);
}

bool Blends(const SDL_Surface& picture, const SDL_Surface& out)
{
    const SDL_PixelFormat& p = *picture.format;
    const SDL_PixelFormat& o = *out.format;
    // SDL's own loop for this case (what the result must equal) needs these formats; a colour
    // key or run-length encoding takes another path.
    return p.BytesPerPixel == 4 && p.Amask == 0 && (p.Rmask | p.Gmask | p.Bmask) == 0xffffffu && o.BytesPerPixel == 4 &&
           o.Rmask == p.Rmask && o.Gmask == p.Gmask && o.Bmask == p.Bmask &&
           !SDL_HasColorKey(const_cast<SDL_Surface*>(&picture)) && !SDL_MUSTLOCK(&picture) && !SDL_MUSTLOCK(&out);
}

void DrawPicture(SDL_Renderer* renderer, SDL_Surface* out, SDL_Surface* picture, const SDL_Rect& at, SDL_Color colour)
{
    SDL_RenderFlush(renderer);
    // The renderer's clip, as it sets it on the surface for its own drawing (it sets it again
    // before it next draws).
    SDL_Rect clip{};
    SDL_RenderGetClipRect(renderer, &clip);
    SDL_SetClipRect(out, SDL_RenderIsClipEnabled(renderer) ? &clip : nullptr);
    const bool exact = picture->w == at.w && picture->h == at.h;
    if (exact && colour.a < 255 && (colour.r & colour.g & colour.b) == 255 && Blends(*picture, *out)) {
        Blend(*picture, *out, at.x, at.y, colour.a);
        return;
    }
    SDL_SetSurfaceColorMod(picture, colour.r, colour.g, colour.b);
    SDL_SetSurfaceAlphaMod(picture, colour.a);
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_Rect to = at; // the blit narrows the rectangle it is given
    if (exact) SDL_BlitSurface(picture, nullptr, out, &to);
    else SDL_BlitScaled(picture, nullptr, out, &to);
}

} // namespace Engine::Sdl
