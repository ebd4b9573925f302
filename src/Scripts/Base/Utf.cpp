/*
 * Checks, decodes, measures and writes UTF-8 by way of the utf8 library; both measuring functions
 * go through CodePoints, so malformed bytes count as U+FFFD rather than failing.
 */
#include "Scripts/Base/Utf.h"

#include <cstdint>
#include <iterator>

#include <utf8.h>

namespace Velmora::Base {

bool IsValidUtf8(std::string_view text) { return utf8::is_valid(text.begin(), text.end()); }

std::vector<char32_t> CodePoints(std::string_view text)
{
    // utf8to32 throws on malformed input, so the text is repaired first.
    std::string clean;
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(clean));
    std::vector<char32_t> out;
    utf8::utf8to32(clean.begin(), clean.end(), std::back_inserter(out));
    return out;
}

std::size_t Utf16Length(std::string_view text)
{
    std::size_t n = 0;
    for (char32_t cp : CodePoints(text)) n += cp > 0xFFFF ? 2 : 1;
    return n;
}

bool IsBasicPlaneOnly(std::string_view text)
{
    for (char32_t cp : CodePoints(text))
        if (cp > 0xFFFF) return false;
    return true;
}

std::string ToUtf8(const std::vector<char32_t>& codePoints)
{
    std::string out;
    for (char32_t cp : codePoints) {
        // append throws on surrogates and on values past the Unicode range, so these are replaced
        // first.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        utf8::append(static_cast<std::uint32_t>(cp), std::back_inserter(out));
    }
    return out;
}

} // namespace Velmora::Base
