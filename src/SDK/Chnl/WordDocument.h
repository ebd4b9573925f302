#pragma once
// The word-list document that the word-list host serves and the game ships: a JSON object whose
// "data" is the list's Base64 text. Decoded, the list is UTF-8 words joined by "|". The word
// service reads it as JSON; the name filter cuts the list out of any text holding `data":"`, the
// Base64 text (a slash possibly written as backslash-slash, as JSON escapes it), then `"}`.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Talvek::SDK::WordDocument {

// The longest document read: a list of tens of thousands of words fits well within.
inline constexpr std::size_t MaxBytes = 1u << 20;

// The words of a document read as JSON, in order. Raises std::invalid_argument when it is not an
// object whose "data" is a text (malformed, nested too deep, another shape) or that text is not
// Base64.
std::vector<std::string> JsonWords(std::string_view document);

// The Base64 text between the first opening and the first closing marker, slashes unescaped;
// nothing unless both markers occur and the opening one comes first.
std::optional<std::string> Payload(std::string_view document);

// The non-empty words of a Base64 list text, in order. Invalid UTF-8 reads as U+FFFD.
// Raises std::invalid_argument when the text is not Base64.
std::vector<std::string> Words(std::string_view base64);

// The Base64 form of raw bytes (to write a list).
std::string Encode(std::string_view bytes);

} // namespace Talvek::SDK::WordDocument
