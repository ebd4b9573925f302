/*
 * Cuts the Base64 list out of a document, decodes it and splits it at the bars. DocumentWords runs
 * Payload and then Words, turning an empty result of Payload into the same exception type that
 * Decode raises, so callers have one kind of failure to catch.
 */
#include "SDK/Chnl/WordDocument.h"

#include <stdexcept>
#include <utility>

#include "Scripts/Base/Base64.h"
#include "Scripts/Base/Utf.h"

namespace Talvek::SDK::WordDocument {
namespace {

constexpr std::string_view OpenMarker = "data\":\"";
constexpr std::string_view CloseMarker = "\"}";

std::string Decode(std::string_view text)
{
    std::optional<std::string> bytes = Velmora::Base::DecodeBase64(text);
    if (!bytes) throw std::invalid_argument("the word list is not Base64");
    return std::move(*bytes);
}

} // namespace

std::optional<std::string> Payload(std::string_view document)
{
    const std::size_t s = document.find(OpenMarker);
    // Searched from the start of the document, not from the opening marker, so an earlier closing
    // marker means no list. In {"data":"QQ=="} s is 2, from is 9 and e is 13, which cuts out QQ==.
    const std::size_t e = document.find(CloseMarker);
    if (s == std::string_view::npos || e == std::string_view::npos) return std::nullopt;
    const std::size_t from = s + OpenMarker.size();
    // Overlapping markers (`data":"}`) hold no list, not an empty one.
    if (from > e) return std::nullopt;
    std::string out;
    const std::string_view body = document.substr(from, e - from);
    for (std::size_t i = 0; i < body.size(); ++i) {
        // Only the backslash is skipped; the next pass appends the slash. Any other backslash
        // stays and reaches the decoder.
        if (body[i] == '\\' && i + 1 < body.size() && body[i + 1] == '/') continue;
        out += body[i];
    }
    return out;
}

std::vector<std::string> Words(std::string_view base64)
{
    std::string text = Decode(base64);
    if (!Velmora::Base::IsValidUtf8(text)) text = Velmora::Base::ToUtf8(Velmora::Base::CodePoints(text));
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t bar = text.find('|', start);
        if (bar == std::string::npos) bar = text.size();
        // "a||b" gives "a" and "b": at start = 2 the bar is also at 2, so the empty word between
        // them is dropped.
        if (bar > start) words.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return words;
}

std::vector<std::string> DocumentWords(std::string_view document)
{
    const std::optional<std::string> base64 = Payload(document);
    if (!base64) throw std::invalid_argument("the word list document holds no list between its markers");
    return Words(*base64);
}

} // namespace Talvek::SDK::WordDocument
