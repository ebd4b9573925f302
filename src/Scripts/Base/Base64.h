#pragma once
// Base64 for the word lists and the cipher texts. Reading is strict because the text comes from
// outside: a lenient decoder takes "====" or a run of blanks as an empty text, and an empty word
// list switches the name filter off.
#include <optional>
#include <string>
#include <string_view>

namespace Velmora::Base {

// The bytes of a standard Base64 text: the digits A-Z, a-z, 0-9, "+" and "/", a length that is a
// multiple of 4, at most two "=" and only at the end, nothing else (no blanks, no line breaks).
// Nothing when the text is not so. Bits left over after the last byte are ignored, as standard
// decoders do.
std::optional<std::string> DecodeBase64(std::string_view text);

// The standard Base64 text of bytes, padded, without line breaks.
std::string EncodeBase64(std::string_view bytes);

} // namespace Velmora::Base
