#pragma once
// UTF-8 helpers for player-typed names: lengths are counted in UTF-16 units, as the name rules say.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Base {

bool IsValidUtf8(std::string_view text);
// Code points of the text; invalid sequences read as U+FFFD.
std::vector<char32_t> CodePoints(std::string_view text);
// Length in UTF-16 code units (a character outside the basic plane counts 2).
std::size_t Utf16Length(std::string_view text);
// True when every character lies in the basic multilingual plane.
bool IsBasicPlaneOnly(std::string_view text);
std::string ToUtf8(const std::vector<char32_t>& codePoints);

} // namespace Velmora::Base
