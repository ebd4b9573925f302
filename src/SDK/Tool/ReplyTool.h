#pragma once
// Reading the JSON documents of the maker's servers. Every reply is untrusted: these helpers
// never assume a member or a type, and the readers built on them refuse a document (or a row)
// rather than guess.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "Scripts/Base/TableValue.h"

namespace Talvek::SDK::ReplyTool {

// Rows read from one list reply at most; a longer list is cut there (and logged by the caller):
// each row shown downloads its icon (up to IconLoad's MaxIconBytes) at once, and the two thousand
// rows a reply of MaxListBytes can carry would fetch a gigabyte together.
inline constexpr std::size_t MaxRows = 64;
// The longest list reply read: MaxRows rows of a few short texts each, with room to spare.
inline constexpr std::size_t MaxListBytes = 64 * 1024;

// The decoded document when it is a JSON object; nothing for malformed JSON, a reply nested
// deeper than Velmora::Base::ReplyDepth or another type.
std::optional<Velmora::Base::Table> Object(const std::string& data);
// The object's "data" member when it is an object (or an array, for ArrayData).
const Velmora::Base::Table* ObjectData(const Velmora::Base::Table& doc);
const Velmora::Base::List* ArrayData(const Velmora::Base::Table& doc);
// True when table is an object holding every key with a value that has a text form.
bool HasAll(const Velmora::Base::Table& table, std::initializer_list<std::string_view> keys);
// The text form of a member HasAll accepted; ValueError for anything else.
std::string Text(const Velmora::Base::Table& table, std::string_view key);

} // namespace Talvek::SDK::ReplyTool
