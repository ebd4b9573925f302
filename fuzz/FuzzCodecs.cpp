// The toolkit's readers of outside text: the number and flag parsers, the JSON reader, the
// saved-form codecs of both tools, the save cipher, the UTF-8 reader, the text formatter and the
// amount text.
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Code/Data/DataTool.h"
#include "Code/Tool/SecretTool.h"
#include "FuzzSupport.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Base/Utf.h"

using namespace Velmora::Base;

namespace {

// A cipher text from the input deciphers or is refused; what deciphers enciphers back to the same
// plain text.
void Decipher(std::string_view text)
{
    std::string plain;
    try {
        plain = SecretTool::RijndaelDecrypt(text, Fuzz::SaveKey);
    } catch (const SecretError&) {
        return;
    }
    if (SecretTool::RijndaelDecrypt(SecretTool::RijndaelEncrypt(plain, Fuzz::SaveKey), Fuzz::SaveKey) != plain)
        std::abort();
}

// Valid UTF-8 reads back as written; any text reads as code points without fault.
void ReadUtf8(std::string_view text)
{
    const std::vector<char32_t> points = CodePoints(text);
    Utf16Length(text);
    IsBasicPlaneOnly(text);
    const std::string again = ToUtf8(points);
    if (IsValidUtf8(text) && again != text) std::abort();
}

// The amount text of every figure the input holds: its first eight bytes and what it parses to.
void FormatNumbers(std::string_view text)
{
    std::int64_t raw = 0;
    std::memcpy(&raw, text.data(), std::min(text.size(), sizeof raw));
    CommonTool::ValueToCStr(raw);
    if (const auto l = ParseInt64(text)) CommonTool::ValueToCStr(*l);
    if (const auto d = ParseDouble(text)) Format("{0} {0:F1} {0:F2}", {FormatArg(*d)});
    Format("{0:F1} {1:F2} {2}", {FormatArg(raw), FormatArg(static_cast<double>(raw)), FormatArg(text)});
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = Fuzz::Bytes(data, size);
    ParseInt32(text);
    ParseInt64(text);
    ParseBool(text);
    if (const auto d = ParseDouble(text)) ParseDouble(DoubleText(*d));
    if (const auto f = ParseFloat(text)) ParseFloat(FloatText(*f));
    Format(text, {FormatArg(42), FormatArg(2.5), FormatArg("文字"), FormatArg(std::int64_t{-7})});
    FormatNumbers(text);
    ReadUtf8(text);
    Decipher(text);

    Value value;
    try {
        value = ParseJson(text);
    } catch (const std::exception&) {
        return 0;
    }
    const Table* table = value.is_object() ? &value : nullptr;
    const List* list = value.is_array() ? &value : nullptr;
    try {
        std::map<std::int32_t, std::int32_t> ints;
        std::map<std::int32_t, float> floats;
        std::map<std::string, std::int32_t> named;
        HashCodeTool::Decode(table, ints);
        HashCodeTool::Decode(table, floats);
        HashCodeTool::Decode(table, named);
        std::set<std::int32_t> set;
        std::vector<std::int32_t> vec;
        std::vector<std::optional<std::string>> texts;
        HashCodeTool::Decode(list, set);
        HashCodeTool::Decode(list, vec);
        HashCodeTool::Decode(list, texts);
        HashCodeTool::Encode(ints);
        HashCodeTool::Encode(vec);
    } catch (const ValueError&) {
    }
    try {
        std::map<std::int32_t, double> doubles;
        std::map<std::string, std::string> strings;
        std::vector<float> floats;
        std::set<std::string> words;
        DataTool::Decode(table, doubles);
        DataTool::Decode(table, strings);
        DataTool::Decode(list, floats);
        DataTool::Decode(list, words);
        std::int32_t i = 0;
        std::int64_t l = 0;
        double d = 0;
        std::string s;
        bool b = false;
        DataTool::Parse(table, "a", i, 0);
        DataTool::Parse(table, "b", l, 0);
        DataTool::Parse(table, "c", d, 0.0);
        DataTool::Parse(table, "d", s, "");
        DataTool::Parse(table, "e", b, false);
        DataTool::Encode(strings);
    } catch (const ValueError&) {
    }
    if (TextForm(value)) ValueToText(value);
    WriteJson(value);
    return 0;
}
