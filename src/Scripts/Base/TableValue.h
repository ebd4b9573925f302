#pragma once
// The untyped table and list of saves, configuration rows, event arguments and server replies,
// and the one set of rules by which their values are read: every value is taken through its
// text form and parsed from that, so the number 12, the number 12.0 and the text "12" read alike.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Velmora::Base {

// A JSON object (Table) or array (List). Numbers read from outside are doubles.
using Value = nlohmann::json;
using Table = nlohmann::json;
using List = nlohmann::json;

// Raised when a value cannot be read as the type asked for.
class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text form of a value: a text as it stands; a number in general decimal form with 15
// significant digits (12 and 12.0 give "12", 1e3 gives "1000"); a flag as "True" or "False".
// Null has no text form. Objects and arrays have none either.
std::optional<std::string> TextForm(const Value& value);

// General decimal text of a double with 15 significant digits.
std::string DoubleText(double value);
// Float text with 7 significant digits: 1.0f/3 gives "0.3333333", 12345678 gives "1.234568E+07".
std::string FloatText(float value);

// Strict 32-bit integer: optional white space, optional sign, digits, optional white space.
std::optional<std::int32_t> ParseInt32(std::string_view text);
// 64-bit integer by the same rule.
std::optional<std::int64_t> ParseInt64(std::string_view text);
// Decimal number: optional white space and sign, digits with optional "." and "," group
// separators, optional exponent. Non-finite results fail.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
// Truth word "True" or "False" in any case, white space around it allowed.
std::optional<bool> ParseBool(std::string_view text);

// Reading a value through its text form; each raises ValueError naming what failed.
std::int32_t ValueToInt32(const Value& value);
std::int64_t ValueToInt64(const Value& value);
float ValueToFloat(const Value& value);
double ValueToDouble(const Value& value);
bool ValueToBool(const Value& value);
// A text value as it stands, a number as its decimal text; null fails.
std::string ValueToText(const Value& value);

// The deepest nesting of arrays and objects a text read with ParseJson may have (saves, save
// summaries, the configuration tables). Writing, copying, comparing and printing a value walk it
// recursively, so that a few hundred kilobytes of nesting overflow the stack in the first of them;
// the game writes no save nested deeper than 8 and ships no table deeper than 4.
inline constexpr int TextDepth = 64;
// Parses JSON text over its whole length: anything but white space after the value (a NUL byte
// included) fails. Refuses (ValueError) a text nested deeper than TextDepth as soon as the parser
// reaches that depth. Raises ValueError with the parser's message on malformed input.
Value ParseJson(std::string_view text);
// The deepest nesting of arrays and objects a server's reply may have; the servers' documents
// nest three deep.
inline constexpr int ReplyDepth = 16;
// Parses a server's reply as ParseJson does, refusing one nested deeper than ReplyDepth: deep
// nesting costs time and memory far beyond its length.
Value ParseReply(std::string_view text);
// Writes JSON text (compact, UTF-8 kept as is).
std::string WriteJson(const Value& value);

// The member under key when the table is an object that has it, else nullptr.
const Value* Find(const Value& table, std::string_view key);
// The member under key; raises ValueError naming where (what the table is) when it is missing.
const Value& Member(const Value& table, std::string_view key, std::string_view where);

} // namespace Velmora::Base
