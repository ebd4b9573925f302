/*
 * Pins how DataTool turns lists, sets and maps into JSON values and back, and how Check filters a
 * list. Encoding keeps list numbers as numbers but writes map values as texts, and decoding takes
 * both forms for lists and maps. Decoding adds to what the target already holds, skips elements
 * that do not parse and raises ValueError on a null element.
 */
#include <gtest/gtest.h>

#include "Code/Data/DataTool.h"

using Velmora::Base::ParseJson;
using Velmora::Base::Value;
using Velmora::Base::ValueError;
using Velmora::Base::WriteJson;

namespace {

// The target comes in by value and is returned, so a test can start from an empty container or
// from one with elements and see what the decode kept.
template <typename Target>
Target DecodeJson(const char* json, Target target = {})
{
    const Value value = ParseJson(json);
    DataTool::Decode(&value, target);
    return target;
}

} // namespace

TEST(DataToolCodec, EncodesNumbersAsMembersAndMapValuesAsTexts)
{
    EXPECT_EQ(WriteJson(DataTool::Encode(std::vector<std::int32_t>{})), "[]");
    EXPECT_EQ(WriteJson(DataTool::Encode(std::map<std::string, std::string>{})), "{}");
    EXPECT_EQ(WriteJson(DataTool::Encode(std::vector<float>{1.5f, 2.0f})), "[1.5,2.0]");
    EXPECT_EQ(WriteJson(DataTool::Encode(std::set<std::string>{"a"})), R"(["a"])");
    EXPECT_EQ(WriteJson(DataTool::Encode(std::vector<DataTool::Text>{"a", std::nullopt})), R"(["a",null])");
    EXPECT_EQ(WriteJson(DataTool::Encode(std::map<std::int32_t, float>{{3, 1.5f}})), R"({"3":"1.5"})");
    // Doubles in a map are written with 15 significant digits, so one third ends after fifteen
    // threes.
    EXPECT_EQ(WriteJson(DataTool::Encode(std::map<std::int32_t, double>{{1, 1.0 / 3.0}})),
              R"({"1":"0.333333333333333"})");
    EXPECT_EQ(WriteJson(DataTool::Encode(std::map<std::int32_t, DataTool::Text>{{3, std::nullopt}})), R"({"3":null})");
    EXPECT_EQ(WriteJson(DataTool::Encode(std::map<std::string, std::int32_t>{{"k", -12}})), R"({"k":"-12"})");
}

TEST(DataToolCodec, EncodedCollectionsDecodeBack)
{
    // List elements stay JSON numbers and come back exactly, even -2e300; the map of floats below
    // passes through texts and does not.
    const std::vector<double> doubles{0.5, 3.0, -2e300};
    const Value list = DataTool::Encode(doubles);
    std::vector<double> back;
    DataTool::Decode(&list, back);
    EXPECT_EQ(back, doubles);

    const std::map<std::string, float> floats{{"a", 1.0f / 3.0f}, {"b", 12345678.0f}};
    const Value table = DataTool::Encode(floats);
    std::map<std::string, float> fb;
    DataTool::Decode(&table, fb);
    // A float's text has seven significant digits: one third returns as 0.3333333, and 12345678 is
    // rounded to 12345680.
    EXPECT_EQ(fb.at("a"), 0.3333333f);
    EXPECT_EQ(fb.at("b"), 12345680.0f);
}

TEST(DataToolCodec, DecodersSkipWhatDoesNotParseAndAddToTheTarget)
{
    // The 9 stays in front, "3" and 4 are added, and the rest is skipped: a word, a fraction, a
    // flag, and 2147483648, which is one above the largest 32-bit integer.
    EXPECT_EQ(DecodeJson(R"(["3", 4, "x", 5.5, true, 2147483648])", std::vector<std::int32_t>{9}),
              (std::vector<std::int32_t>{9, 3, 4}));
    EXPECT_EQ(DecodeJson<std::set<std::int32_t>>(R"([3, "3"])"), (std::set<std::int32_t>{3}));
    // A comma as thousands separator is accepted in a float's text.
    EXPECT_EQ(DecodeJson<std::vector<float>>(R"(["1,000.5", "abc", 2])"), (std::vector<float>{1000.5f, 2.0f}));
    EXPECT_EQ(DecodeJson<std::vector<DataTool::Text>>(R"([1, true, {}])"),
              (std::vector<DataTool::Text>{"1", "True", "Table"}));
    using IntMap = std::map<std::int32_t, std::int32_t>;
    // One entry fails by its key, one by its value; each is dropped alone and the third still
    // arrives.
    EXPECT_EQ(DecodeJson<IntMap>(R"({"a":"1","2":"x","3":"4"})"), (IntMap{{3, 4}}));
    // A key already present takes the new value, and a key the JSON lacks keeps its old one.
    EXPECT_EQ(DecodeJson(R"({"3":"12"})", IntMap{{3, 1}, {4, 2}}), (IntMap{{3, 12}, {4, 2}}));
    using TextFloat = std::map<std::string, float>;
    EXPECT_EQ(DecodeJson<TextFloat>(R"({"k": 2.5})"), (TextFloat{{"k", 2.5f}}));
    EXPECT_TRUE(DecodeJson<TextFloat>(R"({"k": true})").empty());
    // The wrong kind of container, or none, leaves the target alone.
    EXPECT_EQ(DecodeJson(R"({"a":1})", std::vector<std::int32_t>{7}), (std::vector<std::int32_t>{7}));
    std::vector<std::int32_t> kept{7};
    DataTool::Decode(nullptr, kept);
    EXPECT_EQ(kept, (std::vector<std::int32_t>{7}));
}

TEST(DataToolCodec, NullStopsTheDecodeAfterTheElementsBeforeIt)
{
    const Value list = ParseJson(R"(["a", null, "b"])");
    std::vector<DataTool::Text> texts;
    EXPECT_THROW(DataTool::Decode(&list, texts), ValueError);
    // The elements before the null stay in the target, so a caller that catches the error holds a
    // partly filled list.
    EXPECT_EQ(texts, (std::vector<DataTool::Text>{"a"}));

    // An int-keyed map skips a bad key before it looks at the null value.
    std::map<std::int32_t, std::int32_t> ints{{5, 6}};
    const Value badKey = ParseJson(R"({"x": null})");
    DataTool::Decode(&badKey, ints);
    EXPECT_EQ(ints, (std::map<std::int32_t, std::int32_t>{{5, 6}}));
    // Here the key parses, so the decode reaches the null and raises.
    const Value goodKey = ParseJson(R"({"1": null})");
    EXPECT_THROW(DataTool::Decode(&goodKey, ints), ValueError);
}

TEST(DataToolCodec, CheckWalksFromTheEndAndKeepsOrder)
{
    std::vector<std::int32_t> list{1, 2, 3, 4};
    std::vector<std::int32_t> seen;
    // True means keep. The calls are recorded to pin the order 4, 3, 2, 1, while the survivors
    // keep their list order.
    DataTool::Check(list, [&](const std::int32_t& v) {
        seen.push_back(v);
        return v % 2 == 0;
    });
    EXPECT_EQ(list, (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(seen, (std::vector<std::int32_t>{4, 3, 2, 1}));
    // An empty function removes nothing.
    DataTool::Check(list, {});
    EXPECT_EQ(list, (std::vector<std::int32_t>{2, 4}));
}
