#include "Scripts/Base/JsonWriter.h"

#include <charconv>

namespace Velmora::Base {

// The library's own writer for numbers and texts, so they come out as WriteJson has them
// (escapes, invalid UTF-8 replaced, the shortest float text). It appends to the same string.
struct JsonWriter::Scalars {
    explicit Scalars(std::string& out)
        : writer(nlohmann::detail::output_adapter<char, std::string>(out), ' ',
                 nlohmann::json::error_handler_t::replace)
    {}
    nlohmann::detail::serializer<nlohmann::json> writer;
};

JsonWriter::JsonWriter(std::string& out) : _out(out), _scalars(std::make_unique<Scalars>(out)) {}

JsonWriter::~JsonWriter() = default;

void JsonWriter::Next()
{
    if (_after_key) {
        _after_key = false;
        return;
    }
    if (_filled.empty()) return;
    if (_filled.back()) _out.push_back(',');
    _filled.back() = true;
}

void JsonWriter::OpenObject()
{
    Next();
    _out.push_back('{');
    _filled.push_back(false);
}

void JsonWriter::CloseObject()
{
    _out.push_back('}');
    _filled.pop_back();
}

void JsonWriter::OpenList()
{
    Next();
    _out.push_back('[');
    _filled.push_back(false);
}

void JsonWriter::CloseList()
{
    _out.push_back(']');
    _filled.pop_back();
}

void JsonWriter::Key(std::string_view key)
{
    Put(key);
    _out.push_back(':');
    _after_key = true;
}

void JsonWriter::Put(std::int32_t value) { Put(static_cast<std::int64_t>(value)); }

void JsonWriter::Put(std::int64_t value)
{
    Next();
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    _out.append(digits, end);
}

void JsonWriter::Put(double value)
{
    Next();
    _scalars->writer.dump(Value(value), false, false, 0);
}

void JsonWriter::Put(bool value)
{
    Next();
    _out.append(value ? "true" : "false");
}

void JsonWriter::Put(std::string_view text)
{
    Next();
    // Most texts of a save are decimal numbers and plain keys, which need no escapes.
    bool plain = true;
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\') {
            plain = false;
            break;
        }
    if (plain) {
        _out.push_back('"');
        _out.append(text);
        _out.push_back('"');
        return;
    }
    _scalars->writer.dump(Value(std::string(text)), false, false, 0);
}

void JsonWriter::Json(const Value& value)
{
    Next();
    _scalars->writer.dump(value, false, false, 0);
}

void JsonWriter::Raw(std::string_view json)
{
    Next();
    _out.append(json);
}

} // namespace Velmora::Base
