#include "Scripts/Base/TableValue.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace Velmora::Base {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// printf's %G follows the same plain/exponent switch as the general decimal form; what differs is
// the exponent, which printf already writes with a sign and at least two digits. to_chars writes
// what %.*g writes, without printf's cost (saves write thousands of these) or its locale.
std::string GeneralText(double value, int digits)
{
    if (value == 0.0) return "0";
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    char* const end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits).ptr;
    std::replace(buf, end, 'e', 'E');
    return std::string(buf, end);
}

template <typename Int>
std::optional<Int> ParseInteger(std::string_view text)
{
    text = Trim(text);
    if (text.empty()) return std::nullopt;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Accumulate as the negative magnitude so that the minimum value parses without overflow.
    Int acc = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const Int digit = c - '0';
        if (acc < (std::numeric_limits<Int>::min() + digit) / 10) return std::nullopt;
        acc = acc * 10 - digit;
    }
    if (!negative) {
        if (acc == std::numeric_limits<Int>::min()) return std::nullopt;
        return -acc;
    }
    return acc;
}

[[noreturn]] void Fail(const Value& value, const char* type)
{
    throw ValueError("cannot read " + value.dump() + " as " + type);
}

std::string TextOrFail(const Value& value, const char* type)
{
    auto text = TextForm(value);
    if (!text) Fail(value, type);
    return *text;
}

// nlohmann's lexer takes a NUL byte for the end of the input, so "{}" followed by a NUL and more
// would read as {}. JSON has no raw NUL anywhere (a text escapes it), so one fails the parse and
// the value is read over the whole text.
void RefuseNul(std::string_view text)
{
    const std::size_t at = text.find('\0');
    if (at != std::string_view::npos) throw ValueError("malformed JSON: a NUL byte at offset " + std::to_string(at));
}

// The document reader, refusing a text that nests arrays and objects deeper than depth as soon as
// it reaches that depth; what names the text in the refusal. It builds the table through the
// library's event interface. nlohmann's reader with a callback would refuse as well, but it scans
// the open list or object for a dropped value at the end of each of its members, so that one of
// many members costs time quadratic in their number.
class DepthBound {
public:
    DepthBound(Value& root, int depth, const char* what) : _root(root), _depth(depth), _what(what) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Value::number_integer_t value) { return Put(value); }
    bool number_unsigned(Value::number_unsigned_t value) { return Put(value); }
    bool number_float(Value::number_float_t value, const Value::string_t&) { return Put(value); }
    bool string(Value::string_t& value) { return Put(value); }
    bool binary(Value::binary_t& value) { return Put(value); }
    bool start_object(std::size_t) { return Open(Value::value_t::object); }
    bool start_array(std::size_t) { return Open(Value::value_t::array); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // A repeated key keeps its last value, as the library's own reader does.
    bool key(Value::string_t& name)
    {
        _member = &(*_open.back())[name];
        return true;
    }
    [[noreturn]] bool parse_error(std::size_t, const std::string&, const Value::exception& error)
    {
        throw ValueError(std::string("malformed JSON: ") + error.what());
    }

private:
    template <typename T>
    bool Put(T&& value)
    {
        Place(std::forward<T>(value));
        return true;
    }
    // Where the value goes: the root, the end of the open list, or the member just named.
    template <typename T>
    Value* Place(T&& value)
    {
        if (_open.empty()) {
            _root = Value(std::forward<T>(value));
            return &_root;
        }
        if (_open.back()->is_array()) {
            Value::array_t& list = _open.back()->get_ref<Value::array_t&>();
            list.emplace_back(std::forward<T>(value));
            return &list.back();
        }
        *_member = Value(std::forward<T>(value));
        return _member;
    }
    bool Open(Value::value_t kind)
    {
        if (static_cast<int>(_open.size()) >= _depth)
            throw ValueError(std::string(_what) + " nests deeper than " + std::to_string(_depth) + " levels");
        _open.push_back(Place(kind));
        return true;
    }
    bool Close()
    {
        _open.pop_back();
        return true;
    }

    Value& _root;
    int _depth;
    const char* _what;
    std::vector<Value*> _open;
    Value* _member = nullptr;
};

// Parses text over its whole length within depth (DepthBound).
Value ParseWithin(std::string_view text, int depth, const char* what)
{
    RefuseNul(text);
    Value result;
    DepthBound reader(result, depth, what);
    try {
        Value::sax_parse(text.begin(), text.end(), &reader);
    } catch (const nlohmann::json::exception& e) {
        throw ValueError(std::string("malformed JSON: ") + e.what());
    }
    return result;
}

} // namespace

std::string DoubleText(double value) { return GeneralText(value, 15); }

std::string FloatText(float value) { return GeneralText(static_cast<double>(value), 7); }

std::optional<std::string> TextForm(const Value& value)
{
    switch (value.type()) {
    case Value::value_t::string: return value.get<std::string>();
    case Value::value_t::boolean: return value.get<bool>() ? "True" : "False";
    case Value::value_t::number_integer: return std::to_string(value.get<std::int64_t>());
    case Value::value_t::number_unsigned: return std::to_string(value.get<std::uint64_t>());
    case Value::value_t::number_float: return DoubleText(value.get<double>());
    default: return std::nullopt;
    }
}

std::optional<std::int32_t> ParseInt32(std::string_view text) { return ParseInteger<std::int32_t>(text); }

std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }

std::optional<double> ParseDouble(std::string_view text)
{
    text = Trim(text);
    std::string clean;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
    bool digits = false;
    for (; i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == ','); ++i) {
        if (text[i] == ',') continue;
        clean += text[i];
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        clean += text[i++];
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            clean += text[i];
            digits = true;
        }
    }
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        clean += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) clean += text[i++];
        bool expDigits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            clean += text[i];
            expDigits = true;
        }
        if (!expDigits) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    double result = 0;
    const char* first = clean.data();
    if (*first == '+') ++first;
    auto [end, ec] = std::from_chars(first, clean.data() + clean.size(), result);
    if (end != clean.data() + clean.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is not a number we can use. Tell them apart by the
        // decimal magnitude of the digits and the exponent, read from the text: either may be
        // too large for a number of its own.
        const std::size_t e = clean.find_first_of("eE");
        // Without an exponent only the digits overflowed: too large to use.
        if (e == std::string::npos) return std::nullopt;
        const std::string_view digits = std::string_view(clean).substr(0, e);
        const std::size_t point = std::min(digits.find('.'), digits.size());
        const std::size_t lead = digits.find_first_of("123456789");
        if (lead == std::string_view::npos) return 0.0;
        const long long magnitude =
            lead < point ? static_cast<long long>(point - lead) - 1 : -static_cast<long long>(lead - point);
        const std::string_view exp_text = std::string_view(clean).substr(e + 1);
        long long exponent = 0;
        const char* exp_first = exp_text.data() + (exp_text.starts_with('+') ? 1 : 0);
        if (std::from_chars(exp_first, exp_text.data() + exp_text.size(), exponent).ec != std::errc())
            exponent = exp_text.starts_with('-') ? -(1LL << 40) : (1LL << 40);
        if (magnitude + exponent > 0) return std::nullopt;
        result = 0.0;
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    if (!std::isfinite(result)) return std::nullopt;
    return result;
}

std::optional<float> ParseFloat(std::string_view text)
{
    auto d = ParseDouble(text);
    if (!d) return std::nullopt;
    if (std::abs(*d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<bool> ParseBool(std::string_view text)
{
    text = Trim(text);
    auto equalsNoCase = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = text[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsNoCase("true")) return true;
    if (equalsNoCase("false")) return false;
    return std::nullopt;
}

std::int32_t ValueToInt32(const Value& value)
{
    auto v = ParseInt32(TextOrFail(value, "a 32-bit integer"));
    if (!v) Fail(value, "a 32-bit integer");
    return *v;
}

std::int64_t ValueToInt64(const Value& value)
{
    auto v = ParseInt64(TextOrFail(value, "a 64-bit integer"));
    if (!v) Fail(value, "a 64-bit integer");
    return *v;
}

float ValueToFloat(const Value& value)
{
    auto v = ParseFloat(TextOrFail(value, "a float"));
    if (!v) Fail(value, "a float");
    return *v;
}

double ValueToDouble(const Value& value)
{
    auto v = ParseDouble(TextOrFail(value, "a number"));
    if (!v) Fail(value, "a number");
    return *v;
}

bool ValueToBool(const Value& value)
{
    auto v = ParseBool(TextOrFail(value, "a truth word"));
    if (!v) Fail(value, "a truth word");
    return *v;
}

std::string ValueToText(const Value& value) { return TextOrFail(value, "a text"); }

Value ParseJson(std::string_view text) { return ParseWithin(text, TextDepth, "the text"); }

Value ParseReply(std::string_view text) { return ParseWithin(text, ReplyDepth, "the reply"); }

std::string WriteJson(const Value& value)
{
    // Invalid UTF-8 in a text is replaced rather than stopping a save.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

const Value* Find(const Value& table, std::string_view key)
{
    if (!table.is_object()) return nullptr;
    auto it = table.find(key);
    return it == table.end() ? nullptr : &*it;
}

const Value& Member(const Value& table, std::string_view key, std::string_view where)
{
    const Value* value = Find(table, key);
    if (!value) throw ValueError(std::string(where) + " has no \"" + std::string(key) + "\"");
    return *value;
}

} // namespace Velmora::Base
