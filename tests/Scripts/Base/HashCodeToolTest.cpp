/*
 * Checks the codec that turns maps, sets and lists of numbers or texts into table values and back.
 * Encode returns a new value, with map entries held as texts, while Decode reads through a pointer
 * and adds to a collection the caller owns. What the target held before the call therefore
 * matters, as does what it holds after a failure. Short JSON texts serve as input and expected
 * output, so the tests also go through ParseJson and WriteJson.
 */
#include <gtest/gtest.h>

#include "Scripts/Base/HashCodeTool.h"

using namespace Velmora::Base;

namespace {

using IntMap = std::map<std::int32_t, std::int32_t>;
using FloatMap = std::map<std::int32_t, float>;
using TextMap = std::map<std::string, std::int32_t>;
using IntList = std::vector<std::int32_t>;
using TextList = std::vector<std::optional<std::string>>;

// Takes the target by value and hands it back, so a test can start from a filled collection. When
// Decode raises, that copy is lost with the call, so tests that look at a half-filled target call
// Decode themselves.
template <typename Target>
Target DecodeJson(const char* json, Target target = {})
{
    const Value value = ParseJson(json);
    HashCodeTool::Decode(&value, target);
    return target;
}

} // namespace

TEST(HashCodeTool, EmptyCollectionsEncodeAsEmptyTableOrList)
{
    EXPECT_EQ(WriteJson(HashCodeTool::Encode(IntMap{})), "{}");
    EXPECT_EQ(WriteJson(HashCodeTool::Encode(FloatMap{})), "{}");
    EXPECT_EQ(WriteJson(HashCodeTool::Encode(TextMap{})), "{}");
    EXPECT_EQ(WriteJson(HashCodeTool::Encode(std::set<std::int32_t>{})), "[]");
    EXPECT_EQ(WriteJson(HashCodeTool::Encode(IntList{})), "[]");
    EXPECT_EQ(WriteJson(HashCodeTool::Encode(TextList{})), "[]");
}

TEST(HashCodeTool, MapsEncodeValuesAsTextsAndRoundTrip)
{
    const IntMap ints{{3, 12}, {-1, 0}, {INT32_MIN, INT32_MAX}};
    const Table t = HashCodeTool::Encode(ints);
    // Both key and value are texts here, so a lookup with a number or a comparison with the number
    // 12 would not match.
    EXPECT_EQ(t.at("3"), "12");
    EXPECT_EQ(t.at("-1"), "0");
    EXPECT_EQ(t.at("-2147483648"), "2147483647");
    IntMap back;
    HashCodeTool::Decode(&t, back);
    EXPECT_EQ(back, ints);

    const Table f = HashCodeTool::Encode(FloatMap{{3, 1.5f}, {7, 2.0f}, {1, 1.0f / 3.0f}, {2, 12345678.0f}});
    EXPECT_EQ(f.at("3"), "1.5");
    // A whole float is written without a decimal point: 2.0 becomes "2".
    EXPECT_EQ(f.at("7"), "2");
    EXPECT_EQ(f.at("1"), "0.3333333");
    EXPECT_EQ(f.at("2"), "1.234568E+07");
    FloatMap fb;
    HashCodeTool::Decode(&f, fb);
    // Floats keep 7 significant digits through a save, not the value that was saved.
    EXPECT_EQ(fb.at(1), 0.3333333f);
    EXPECT_NE(fb.at(1), 1.0f / 3.0f);
    // 12345678 has eight digits, so it is saved as 1.234568E+07 and comes back as 12345680.
    EXPECT_EQ(fb.at(2), 12345680.0f);
    EXPECT_EQ(fb.at(3), 1.5f);

    // An empty text is an ordinary key and must survive the round trip like any other.
    const Table n = HashCodeTool::Encode(TextMap{{"name", 12}, {"", -3}});
    EXPECT_EQ(WriteJson(n), R"({"":"-3","name":"12"})");
    EXPECT_EQ(DecodeJson<TextMap>(WriteJson(n).c_str()), (TextMap{{"name", 12}, {"", -3}}));
}

TEST(HashCodeTool, ListsAndSetsEncodeNumbersInOrder)
{
    EXPECT_EQ(WriteJson(HashCodeTool::Encode(IntList{3, 5, 3})), "[3,5,3]");
    // A set is walked in ascending order, so {5, 3} is written as [3,5]; the list above keeps its
    // own order and its duplicate 3.
    EXPECT_EQ(WriteJson(HashCodeTool::Encode(std::set<std::int32_t>{5, 3})), "[3,5]");
    EXPECT_EQ(WriteJson(HashCodeTool::Encode(TextList{"a", std::nullopt, "b"})), R"(["a",null,"b"])");
}

TEST(HashCodeTool, DecodeAddsToTargetWithoutClearing)
{
    // Key 3 is in both, so its 1 is replaced by 12, while key 4, which the JSON lacks, keeps its
    // 2.
    EXPECT_EQ(DecodeJson(R"({"3":"12"})", IntMap{{3, 1}, {4, 2}}), (IntMap{{3, 12}, {4, 2}}));
    EXPECT_EQ(DecodeJson("[3,5]", IntList{1}), (IntList{1, 3, 5}));
    EXPECT_EQ(DecodeJson("[3,3]", std::set<std::int32_t>{}), (std::set<std::int32_t>{3}));
    EXPECT_EQ(DecodeJson(R"(["x"])", TextList{"a"}), (TextList{"a", "x"}));
}

TEST(HashCodeTool, EntriesReadThroughTheirTextForm)
{
    // JSON numbers become text before they are read: 12.0 turns into "12" and 1e3 into "1000",
    // which then pass as integers. The quoted entries are already text and are read as they stand,
    // with outer spaces and a plus sign accepted.
    EXPECT_EQ(DecodeJson<IntList>(R"([12, 12.0, "12", " 7 ", "+4", 1e3])"), (IntList{12, 12, 12, 7, 4, 1000}));
    EXPECT_EQ(DecodeJson<IntMap>(R"({" 2 ":" 7 ", "5": 9.0})"), (IntMap{{2, 7}, {5, 9}}));
    // Float entries accept a thousands comma and an exponent inside a text, which integer entries
    // refuse.
    EXPECT_EQ(DecodeJson<FloatMap>(R"({"1":"1,000.5", "2": 0.25, "3":"-1E-05"})"),
              (FloatMap{{1, 1000.5f}, {2, 0.25f}, {3, -1e-5f}}));
    EXPECT_EQ(DecodeJson<TextList>(R"(["a", 12.0, 12.5, true, false])"),
              (TextList{"a", "12", "12.5", "True", "False"}));
}

TEST(HashCodeTool, BadEntryRaisesAndKeepsEarlierEntries)
{
    struct Case {
        const char* json;
    } lists[] = {
        {"[1, 12.5]"},  {"[1, true]"},       {"[1, null]"},        {R"([1, "1,000"])"}, {R"([1, "1E3"])"},
        {R"([1, ""])"}, {"[1, 2147483648]"}, {"[1, -2147483649]"}, {"[1, [2]]"},        {"[1, {}]"},
    };
    // Each list starts with a good 1 followed by an entry that can't be read. Nothing is rolled
    // back, so the 1 must still be in the target after the raise.
    for (const auto& c : lists) {
        IntList target;
        const Value v = ParseJson(c.json);
        EXPECT_THROW(HashCodeTool::Decode(&v, target), ValueError) << c.json;
        EXPECT_EQ(target, IntList{1}) << c.json;
    }

    // The fault is in the key for some of these and in the value for others; either way no
    // half-read entry may reach the map.
    const char* maps[] = {R"({"a":"1"})", R"({"1":"x"})", R"({"1":null})", R"({"1.5":"2"})", R"({"1":"99999999999"})"};
    for (const char* json : maps) {
        IntMap target{{9, 9}};
        const Value v = ParseJson(json);
        EXPECT_THROW(HashCodeTool::Decode(&v, target), ValueError) << json;
        EXPECT_EQ(target, (IntMap{{9, 9}})) << json;
    }
    EXPECT_THROW(DecodeJson<FloatMap>(R"({"1":"abc"})"), ValueError);
    EXPECT_THROW(DecodeJson<TextMap>(R"({"a":"1.5"})"), ValueError);

    TextList texts;
    const Value t = ParseJson(R"(["a", null, "b"])");
    // A null entry stops the read of a text list, although Encode writes an empty optional as
    // null. Only the "a" before it is kept.
    EXPECT_THROW(HashCodeTool::Decode(&t, texts), ValueError);
    EXPECT_EQ(texts, TextList{"a"});
}

TEST(HashCodeTool, AbsentOrOtherKindLeavesTargetUnchanged)
{
    const Table saved = ParseJson(R"({"list":{"1":"2"}, "map":[1,2]})");
    IntMap map{{1, 1}};
    IntList list{7};
    HashCodeTool::Decode(Find(saved, "missing"), map);
    HashCodeTool::Decode(Find(saved, "missing"), list);
    // The kinds are crossed on purpose: "map" holds a list and "list" holds an object. A value of
    // the wrong kind is skipped without a raise, unlike a bad entry inside a value of the right
    // kind.
    HashCodeTool::Decode(Find(saved, "map"), map);
    HashCodeTool::Decode(Find(saved, "list"), list);
    EXPECT_EQ(map, (IntMap{{1, 1}}));
    EXPECT_EQ(list, IntList{7});
}
