#include "Scripts/Base/TextFormat.h"

#include <cstdio>

#include "Engine/Log.h"
#include "Scripts/Base/TableValue.h"

namespace Velmora::Base {
namespace {

bool FixedDigits(std::string_view spec, int& digits)
{
    if (spec.empty() || (spec[0] != 'F' && spec[0] != 'f')) return false;
    spec.remove_prefix(1);
    if (spec.empty()) {
        digits = 2;
        return true;
    }
    auto n = ParseInt32(spec);
    if (!n || *n < 0 || *n > 15) return false;
    digits = *n;
    return true;
}

// Renders one argument; false when the format does not suit it.
bool Render(const FormatArg& arg, std::string_view spec, std::string& out)
{
    const auto& v = arg.Get();
    if (spec.empty()) {
        if (auto* i = std::get_if<std::int64_t>(&v)) out += std::to_string(*i);
        else if (auto* d = std::get_if<double>(&v)) out += DoubleText(*d);
        else out += std::get<std::string>(v);
        return true;
    }
    int digits = 0;
    if (!FixedDigits(spec, digits)) return false;
    double number = 0;
    if (auto* i = std::get_if<std::int64_t>(&v)) number = static_cast<double>(*i);
    else if (auto* d = std::get_if<double>(&v)) number = *d;
    else return false;
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", digits, number);
    out += buf;
    return true;
}

} // namespace

std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args)
{
    return Format(pattern, args.begin(), args.size());
}

std::string Format(std::string_view pattern, const FormatArg* args, std::size_t count)
{
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') ++i;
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
            Engine::Log(Engine::LogLevel::Warn, std::string("format: unclosed placeholder in \"").append(pattern) + "\"");
            out.append(pattern.substr(i));
            break;
        }
        const std::string_view body = pattern.substr(i + 1, close - i - 1);
        const std::size_t colon = body.find(':');
        const auto index = ParseInt32(body.substr(0, colon));
        const std::string_view spec = colon == std::string_view::npos ? std::string_view() : body.substr(colon + 1);
        const std::size_t before = out.size();
        if (!index || *index < 0 || static_cast<std::size_t>(*index) >= count || !Render(args[*index], spec, out)) {
            out.resize(before);
            out.append(pattern.substr(i, close - i + 1));
            Engine::Log(Engine::LogLevel::Warn,
                std::string("format: no fitting argument for ").append(body) + " in \"" + std::string(pattern) + "\"");
        }
        i = close;
    }
    return out;
}

} // namespace Velmora::Base
