#pragma once
// Strict Base64 reading for text from outside (the word lists, the cipher texts): a lenient
// decoder takes "====" or a run of blanks as an empty text, and an empty word list switches the
// name filter off.
#include <optional>
#include <string>
#include <string_view>

namespace Velmora::Base {

// The bytes of a standard Base64 text: the digits A-Z, a-z, 0-9, "+" and "/", a length that is a
// multiple of 4, at most two "=" and only at the end, nothing else (no blanks, no line breaks).
// Nothing when the text is not so. Bits left over after the last byte are ignored, as standard
// decoders do.
std::optional<std::string> DecodeBase64(std::string_view text);

} // namespace Velmora::Base
