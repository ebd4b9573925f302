// The toolkit's readers of outside text: the number and flag parsers, the JSON reader, the
// saved-form codecs of both tools and the text formatter.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Code/Data/DataTool.h"
#include "FuzzSupport.h"
#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Base/TextFormat.h"

using namespace Velmora::Base;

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
