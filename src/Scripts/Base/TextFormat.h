#pragma once
// The composite formatter for texts from the tables: "{0}", "{1:F1}", "{0:F2}", "{{" and "}}".
// It never throws: a placeholder whose argument is missing or does not fit its format stays in
// the text as written, and a warning goes to the log. Arguments are inserted once and never
// expanded again, so a school name holding "{1}" prints as typed.
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace Velmora::Base {

class FormatArg {
public:
    FormatArg(std::int64_t v) : value_(v) {}
    FormatArg(int v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(long long v) : value_(static_cast<std::int64_t>(v)) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(float v) : value_(static_cast<double>(v)) {}
    FormatArg(std::string v) : value_(std::move(v)) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}

    const std::variant<std::int64_t, double, std::string>& Get() const { return value_; }

private:
    std::variant<std::int64_t, double, std::string> value_;
};

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args);
std::string Format(std::string_view pattern, const FormatArg* args, std::size_t count);

class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The same text, for callers whose pattern is their own: a placeholder without a fitting
// argument, or a pattern that is malformed (an unclosed placeholder, a lone "}"), raises
// FormatError instead and logs nothing.
std::string FormatStrict(std::string_view pattern, std::initializer_list<FormatArg> args);

} // namespace Velmora::Base
