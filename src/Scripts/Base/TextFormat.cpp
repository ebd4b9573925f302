/*
 * Fills numbered placeholders in a pattern in one left-to-right scan that copies plain text and
 * hands each placeholder to Render. Format and FormatStrict both end in Compose and differ only in
 * the strict flag, which makes a fault throw instead of being logged. Render turns an argument
 * into text, either plainly or, when FixedDigits accepts the style, through FixedText. Results are
 * appended to one output string that is not scanned again.
 */
#include "Scripts/Base/TextFormat.h"

#include <cmath>
#include <cstdio>

#include "Engine/Log.h"
#include "Scripts/Base/TableValue.h"

namespace Velmora::Base {
namespace {

// Accepts F or f with an optional digit count: "F" alone gives 2 decimals, "F1" gives 1, "F16" is
// refused. digits is written only on success.
bool FixedDigits(std::string_view style, int& digits)
{
    if (style.empty() || (style[0] != 'F' && style[0] != 'f')) return false;
    style.remove_prefix(1);
    if (style.empty()) {
        digits = 2;
        return true;
    }
    auto n = ParseInt32(style);
    if (!n || *n < 0 || *n > 15) return false;
    digits = *n;
    return true;
}

// Fixed-point text; an exact half rounds away from zero (2.25 gives "2.3" with one decimal), as
// players expect, where printf would round it to even.
std::string FixedText(double number, int digits)
{
    // Large enough for the longest case: a sign, 309 integer digits, the point and 15 + 1 + 40
    // decimals.
    char buf[512];
    if (std::isfinite(number)) {
        // Enough further digits to tell an exact half from a value merely near one.
        constexpr int extra = 40;
        std::snprintf(buf, sizeof buf, "%.*f", digits + 1 + extra, number);
        const std::string_view exact(buf);
        // The tail starts at the first decimal to be dropped. For 2.25 with one decimal it is a 5
        // and forty zeros, an exact half, so the number moves one step away from zero and printf
        // gives 2.3. 2.35 is stored slightly above the half, so its tail holds other digits and
        // printf alone decides.
        const std::string_view tail = exact.substr(exact.size() - 1 - extra);
        if (tail.front() == '5' && tail.find_first_not_of('0', 1) == std::string_view::npos)
            number = std::nextafter(number, number < 0 ? -INFINITY : INFINITY);
    }
    std::snprintf(buf, sizeof buf, "%.*f", digits, number);
    return buf;
}

// Renders one argument; false when the format does not suit it.
bool Render(const FormatArg& arg, std::string_view style, std::string& out)
{
    const auto& v = arg.Get();
    if (style.empty()) {
        if (auto* i = std::get_if<std::int64_t>(&v)) out += std::to_string(*i);
        else if (auto* d = std::get_if<double>(&v)) out += DoubleText(*d);
        else out += std::get<std::string>(v);
        return true;
    }
    int digits = 0;
    if (!FixedDigits(style, digits)) return false;
    double number = 0;
    // A text has no fixed-point form, so a style on one is a misfit.
    if (auto* i = std::get_if<std::int64_t>(&v)) number = static_cast<double>(*i);
    else if (auto* d = std::get_if<double>(&v)) number = *d;
    else return false;
    out += FixedText(number, digits);
    return true;
}

// The formatter's one pass. A placeholder without a fitting argument, an unclosed one and (strict
// only) a lone "}" raise FormatError when strict; otherwise the placeholder stays with a warning.
std::string Compose(std::string_view pattern, const FormatArg* args, std::size_t count, bool strict)
{
    // Returns when not strict, so the code around each call must still leave the output and the
    // scan position right.
    const auto fault = [&](std::string message) {
        message += " in \"" + std::string(pattern) + "\"";
        if (strict) throw FormatError("format: " + message);
        Engine::Log(Engine::LogLevel::Warn, "format: " + message);
    };
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') ++i;
            else if (strict) fault("lone '}'");
            out += '}';
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const std::size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            fault("unclosed placeholder");
            out.append(pattern.substr(i));
            break;
        }
        const std::string_view body = pattern.substr(i + 1, close - i - 1);
        const std::size_t colon = body.find(':');
        // With no colon, substr takes the whole body. ParseInt32 trims, so "{ 0 }" works, while
        // "{}" has no index and counts as a fault.
        const auto index = ParseInt32(body.substr(0, colon));
        const std::string_view style = colon == std::string_view::npos ? std::string_view() : body.substr(colon + 1);
        const std::size_t before = out.size();
        if (!index || *index < 0 || static_cast<std::size_t>(*index) >= count || !Render(args[*index], style, out)) {
            out.resize(before);
            out.append(pattern.substr(i, close - i + 1));
            fault("no fitting argument for " + std::string(body));
        }
        // Lands on the closing brace; the loop's own step then passes it.
        i = close;
    }
    return out;
}

} // namespace

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args)
{
    return Format(pattern, args.begin(), args.size());
}

std::string Format(std::string_view pattern, const FormatArg* args, std::size_t count)
{
    return Compose(pattern, args, count, false);
}

std::string FormatStrict(std::string_view pattern, std::initializer_list<FormatArg> args)
{
    return Compose(pattern, args.begin(), args.size(), true);
}

} // namespace Velmora::Base
