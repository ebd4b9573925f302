#pragma once
// The word-list document that the word-list host serves and the game ships: any text holding
// `data":"`, the list's Base64 text (a slash possibly written as backslash-slash, as JSON escapes
// it), then `"}`; a JSON object whose "data" is the Base64 text fits. Decoded, the list is UTF-8
// words joined by "|". The text is cut, never read as JSON.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Talvek::SDK::WordDocument {

// The longest document read: a list of tens of thousands of words fits well within.
inline constexpr std::size_t MaxBytes = 1u << 20;

// The Base64 text between the first opening and the first closing marker, slashes unescaped;
// nothing unless both markers occur and the closing one follows the opening one whole.
std::optional<std::string> Payload(std::string_view document);

// The non-empty words of a document's list, in order. Raises std::invalid_argument when no list
// can be read from it: no markers in that order, or a list that is not Base64.
std::vector<std::string> DocumentWords(std::string_view document);

// The non-empty words of a Base64 list text, in order. Invalid UTF-8 reads as U+FFFD.
// Raises std::invalid_argument when the text is not strict Base64 (Velmora::Base::DecodeBase64):
// "====" or blanks are no empty list.
std::vector<std::string> Words(std::string_view base64);

} // namespace Talvek::SDK::WordDocument
