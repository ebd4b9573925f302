/*
 * Checks the rules by which stored values become numbers, flags and texts, together with the small
 * helpers for formatting, ordered maps, Unicode and guarded arithmetic. A JSON value is parsed,
 * given its text form, and then read by a parser for the wanted type. The parsers answer nullopt
 * for bad text, while the ValueTo readers and the JSON readers raise ValueError. Most tests are
 * tables of input and expected result, so a new rule is usually a new row.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Base/OrderedMap.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Base/Utf.h"

using namespace Velmora::Base;

// The expected texts show that a whole number loses its ".0", that flags are capitalised, and that
// a double keeps 15 significant digits: 123456789012345678.0 becomes 1.23456789012346E+17.
TEST(TextForm, NumbersFlagsTextsAndNull)
{
    struct Case {
        const char* json;
        const char* text;
    } cases[] = {
        {"12", "12"},         {"12.0", "12"},
        {"1e3", "1000"},      {"12.5", "12.5"},
        {"-0.25", "-0.25"},   {"\"12\"", "12"},
        {"\" 7 \"", " 7 "},   {"true", "True"},
        {"false", "False"},   {"123456789012345678.0", "1.23456789012346E+17"},
        {"0.00001", "1E-05"},
    };
    for (const auto& c : cases) EXPECT_EQ(TextForm(ParseJson(c.json)).value(), c.text) << c.json;
    // Null and objects have no text form, which is why the readers built on it refuse them.
    EXPECT_FALSE(TextForm(ParseJson("null")).has_value());
    EXPECT_FALSE(TextForm(ParseJson("{}")).has_value());
}

// Seven digits decide the form: 1234567 prints in full, while 12345678 is rounded and takes an
// exponent. Small values switch between 0.0001, printed plainly, and 0.00001, printed as 1E-05.
TEST(FloatText, SevenSignificantDigits)
{
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {1.5f, "1.5"},
        {2.0f, "2"},
        {1.0f / 3.0f, "0.3333333"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {0.0f, "0"},
        {-2.5f, "-2.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(FloatText(c.value), c.text);
    EXPECT_EQ(ParseFloat(FloatText(1.0f / 3.0f)).value(), 0.3333333f);
    EXPECT_EQ(ParseFloat(FloatText(12345678.0f)).value(), 12345680.0f);
}

// Accepts outer spaces, one sign and digits. A point, comma or exponent is refused even when the
// value is whole, as in "12.0", and a number just past either 32-bit limit gives nullopt instead
// of wrapping.
TEST(ParseInt32, StrictDecimal)
{
    struct Case {
        const char* text;
        std::optional<int> value;
    } cases[] = {
        {"12", 12},
        {" 7 ", 7},
        {"+5", 5},
        {"-15", -15},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"12.5", std::nullopt},
        {"12.0", std::nullopt},
        {"1,000", std::nullopt},
        {"1E3", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"True", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseInt32(c.text), c.value) << c.text;
}

// Digits may be missing on one side of the point, but not after an "e". A value too large for a
// double, such as 1e999, gives nullopt and not infinity.
TEST(ParseFloat, DecimalWithGroupsAndExponent)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"0.5", 0.5},          {" -1.25 ", -1.25},      {"1,000.5", 1000.5},
        {"1e3", 1000.0},       {"2E-2", 0.02},          {".5", 0.5},
        {"5.", 5.0},           {"", std::nullopt},      {"abc", std::nullopt},
        {"1e", std::nullopt},  {"1.2.3", std::nullopt}, {"1e999", std::nullopt},
        {"NaN", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDouble(c.text), c.value) << c.text;
    // Too many digits to hold, with or without an exponent, is no number; far below the smallest
    // double it reads as zero.
    const std::string huge(400, '9');
    EXPECT_EQ(ParseDouble(huge), std::nullopt);
    EXPECT_EQ(ParseDouble(huge + ".5"), std::nullopt);
    EXPECT_EQ(ParseDouble(huge + "e2"), std::nullopt);
    EXPECT_EQ(ParseDouble("1e-999"), 0.0);
    // This exponent is too long even for a 64-bit integer, so its sign has to settle the result:
    // zero here, no number for the positive one below.
    EXPECT_EQ(ParseDouble("1e-99999999999999999999"), 0.0);
    EXPECT_EQ(ParseDouble("2e99999999999999999999"), std::nullopt);
    // The 1 stands in the 401st decimal place, so the value is about 1e-406, far below the
    // smallest double.
    EXPECT_EQ(ParseDouble("0." + std::string(400, '0') + "1e-5"), 0.0);
}

TEST(ValueReaders, ReadThroughTextForm)
{
    EXPECT_EQ(ValueToInt32(ParseJson("12")), 12);
    EXPECT_EQ(ValueToInt32(ParseJson("12.0")), 12);
    EXPECT_EQ(ValueToInt32(ParseJson("\"12\"")), 12);
    EXPECT_THROW(ValueToInt32(ParseJson("12.5")), ValueError);
    // The number 12.0 above reads because its text form is "12"; the text "12.0" keeps its point
    // and is refused.
    EXPECT_THROW(ValueToInt32(ParseJson("\"12.0\"")), ValueError);
    EXPECT_THROW(ValueToInt32(ParseJson("null")), ValueError);
    EXPECT_TRUE(ValueToBool(ParseJson("\"true\"")));
    EXPECT_FALSE(ValueToBool(ParseJson("\"FALSE\"")));
    // Flags are read from the words true and false in any letter case, so a stored 1 is not a
    // flag.
    EXPECT_THROW(ValueToBool(ParseJson("1")), ValueError);
    EXPECT_EQ(ValueToText(ParseJson("3")), "3");
    EXPECT_FLOAT_EQ(ValueToFloat(ParseJson("\"0.5\"")), 0.5f);
    EXPECT_EQ(ValueToInt64(ParseJson("9000000000")), 9000000000LL);
    EXPECT_THROW(ParseJson("[1,"), ValueError);
}

// One row per stored JSON value: what an integer, 64-bit, flag and text field or column reads
// from it (nullopt: the read raises). Saves, configuration rows and the codec share these rules.
TEST(ValueReaders, FieldKindsOverStoredValues)
{
    using std::nullopt;
    // The columns are read independently, so one stored value can suit some kinds and not others:
    // 2147483648 is one past the 32-bit limit, which leaves the int32 column empty while the int64
    // and text columns have a value.
    struct Case {
        const char* json;
        std::optional<std::int32_t> int32;
        std::optional<std::int64_t> int64;
        std::optional<bool> flag;
        std::optional<std::string> text;
    } cases[] = {
        {"12", 12, 12, nullopt, "12"},
        {"12.0", 12, 12, nullopt, "12"},
        {"1e3", 1000, 1000, nullopt, "1000"},
        {"\"12\"", 12, 12, nullopt, "12"},
        {"\" 7 \"", 7, 7, nullopt, " 7 "},
        {"\"1e3\"", nullopt, nullopt, nullopt, "1e3"},
        {"12.5", nullopt, nullopt, nullopt, "12.5"},
        {"2147483648", nullopt, 2147483648LL, nullopt, "2147483648"},
        {"-9000000000", nullopt, -9000000000LL, nullopt, "-9000000000"},
        {"true", nullopt, nullopt, true, "True"},
        {"\" faLSe \"", nullopt, nullopt, false, " faLSe "},
        {"1", 1, 1, nullopt, "1"},
        {"null", nullopt, nullopt, nullopt, nullopt},
        {"[1]", nullopt, nullopt, nullopt, nullopt},
    };
    // Turns a ValueError into nullopt so that a refusal can be compared like a result. Any other
    // exception passes through and fails the test.
    auto read = [](auto fn, const Value& v) -> std::optional<decltype(fn(v))> {
        try {
            return fn(v);
        } catch (const ValueError&) {
            return std::nullopt;
        }
    };
    for (const auto& c : cases) {
        const Value v = ParseJson(c.json);
        EXPECT_EQ(read(ValueToInt32, v), c.int32) << c.json;
        EXPECT_EQ(read(ValueToInt64, v), c.int64) << c.json;
        EXPECT_EQ(read(ValueToBool, v), c.flag) << c.json;
        EXPECT_EQ(read(ValueToText, v), c.text) << c.json;
    }
}

// Saves and tables, and server replies, each within the depth of their own.
TEST(ParseJson, BothReadersRefuseNestingPastTheirDepth)
{
    // Pairs a parse function with its own depth limit, so both readers go through the same checks.
    struct Reader {
        Value (*parse)(std::string_view);
        std::size_t depth;
    };
    const auto nested = [](std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    for (const Reader& r : {Reader{ParseJson, TextDepth}, Reader{ParseReply, ReplyDepth}}) {
        SCOPED_TRACE(r.depth);
        // Each level is one opening and one closing bracket, so a length of twice the depth shows
        // that no level was dropped.
        EXPECT_EQ(r.parse(nested(r.depth)).dump().size(), 2u * r.depth);
        // The object counts as a level too, which leaves depth - 1 for the lists inside it.
        EXPECT_EQ(r.parse("{\"a\":" + nested(r.depth - 1) + "}").size(), 1u);
        EXPECT_THROW(r.parse(nested(r.depth + 1)), ValueError);
        EXPECT_THROW(r.parse("{\"a\":" + nested(r.depth) + "}"), ValueError);
        EXPECT_THROW(r.parse("{\"a\":"), ValueError);
        // Refused where the depth is passed, not after reading the rest: the rest of these would
        // fail as malformed, so the depth's own refusal shows that the parser stopped there.
        for (const std::string& deep : {std::string(2u << 20, '['), std::string(r.depth + 1, '[') + "\"open"}) {
            // Written out instead of EXPECT_THROW because the message has to be looked at:
            // malformed text raises ValueError as well.
            try {
                r.parse(deep);
                ADD_FAILURE() << "read " << deep.size() << " bytes of nesting";
            } catch (const ValueError& e) {
                EXPECT_NE(std::string(e.what()).find("nests deeper"), std::string::npos) << e.what();
            }
        }
    }
}

TEST(ParseJson, TheValueMustFillTheWholeText)
{
    using namespace std::string_literals;
    struct Case {
        // Held as std::string, with the s suffix on the rows that contain a zero byte. A plain C
        // string would end at that byte, and "{}\0x" would be tested as "{}".
        std::string text;
        bool reads;
    };
    for (const Case& c : std::vector<Case>{
             {"{}\0x"s, false},
             {"{}\0"s, false},
             {"{\"a\":1}\0{\"b\":2}"s, false},
             {"{} x", false},
             {"{}{}", false},
             {"[1] 2", false},
             {" {} \t\r\n", true},
             {"\"a\\u0000b\"", true},
         }) {
        // Prints the text with its zero bytes and control characters escaped, so a failing row can
        // be recognised.
        SCOPED_TRACE(::testing::PrintToString(c.text));
        for (Value (*parse)(std::string_view) : {&ParseJson, &ParseReply}) {
            if (c.reads) EXPECT_NO_THROW(parse(c.text));
            else EXPECT_THROW(parse(c.text), ValueError);
        }
    }
}

TEST(Format, PlaceholdersAndBadArguments)
{
    EXPECT_EQ(Format("{0}获得{1}元", {"一中", 500}), "一中获得500元");
    EXPECT_EQ(Format("{0:F1}%", {12.345}), "12.3%");
    // An integer argument also takes a fixed-point format and is filled up with zeros.
    EXPECT_EQ(Format("{0:F2}", {3}), "3.00");
    // Exact halves round away from zero; values just below a half stay below.
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    } fixed[] = {
        {2.25, "{0:F1}", "2.3"}, {-2.25, "{0:F1}", "-2.3"}, {0.125, "{0:F2}", "0.13"}, {0.5, "{0:F0}", "1"},
        {2.5, "{0:F0}", "3"},    {0.15, "{0:F1}", "0.1"},   {2.35, "{0:F1}", "2.4"},
    };
    // 2.25 and 0.125 are exact in binary, so they are true halves and round away from zero. 0.15
    // is stored slightly below its decimal value and gives 0.1, while 2.35 is stored slightly
    // above and gives 2.4.
    for (const auto& c : fixed) EXPECT_EQ(Format(c.pattern, {c.value}), c.text) << c.value;
    // 1e300 has 301 digits before the point; with the point and one decimal that makes 303
    // characters.
    EXPECT_EQ(Format("{0:F1}", {1e300}).size(), 303u);
    EXPECT_EQ(Format("{{0}} {0}", {1}), "{0} 1");
    EXPECT_EQ(Format("{0} {1}", {"a"}), "a {1}");    // missing argument stays
    EXPECT_EQ(Format("{0:F1}", {"text"}), "{0:F1}"); // format that does not fit
    // A name that is not a number and a brace that is never closed are both left as they stand.
    EXPECT_EQ(Format("{x} {0", {1}), "{x} {0");
    EXPECT_EQ(Format("{0}{1}", {"{1}", "b"}), "{1}b"); // arguments are not expanded again
}

TEST(OrderedMap, InsertionOrderKeptOnReplace)
{
    OrderedMap<int, std::string> m;
    m.set(3, "a");
    m.set(1, "b");
    // Key 3 is already present, so its value changes to "c" but it keeps its first place.
    m.set(3, "c");
    m.set(2, "d");
    std::vector<int> keys;
    for (auto& [k, v] : m) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(m.at(3), "c");
    EXPECT_THROW(m.at(9), std::out_of_range);
    // Key 1 sits between the others, so the lookup after this shows that a key added later is
    // still found once an earlier one is gone.
    EXPECT_TRUE(m.erase(1));
    EXPECT_EQ(m.at(2), "d");
    EXPECT_EQ(m.size(), 2u);
}

TEST(Utf, Utf16LengthAndPlanes)
{
    EXPECT_EQ(Utf16Length("abc"), 3u);
    EXPECT_EQ(Utf16Length("第一中学"), 4u);
    // The emoji lies outside the basic plane and takes two UTF-16 units, which with the "a" makes
    // 3.
    EXPECT_EQ(Utf16Length("a😀"), 3u);
    EXPECT_TRUE(IsBasicPlaneOnly("第一中学"));
    EXPECT_FALSE(IsBasicPlaneOnly("学😀"));
    EXPECT_FALSE(IsValidUtf8("\xff"));
    // An invalid byte decodes to the replacement character U+FFFD instead of failing.
    EXPECT_EQ(CodePoints("\xff").at(0), U'\uFFFD');
}

TEST(SafeMath, WrapAndGuard)
{
    EXPECT_EQ(WrapAdd(INT32_MAX, 1), INT32_MIN);
    // The product is 2 to the power 32, whose low 32 bits are all zero.
    EXPECT_EQ(WrapMul(65536, 65536), 0);
    // The true quotient, 2147483648, does not fit in 32 bits; plain division here is undefined in
    // C++, so the helper gives the wrapped value.
    EXPECT_EQ(WrapDiv(INT32_MIN, -1), INT32_MIN);
    // Division cuts toward zero, so -3.5 becomes -3, not -4.
    EXPECT_EQ(WrapDiv(-7, 2), -3);
    EXPECT_EQ(WrapDiv(5, 0), 0);
    EXPECT_EQ(SatAdd(INT32_MAX, 5), INT32_MAX);
    // NaN becomes 0 and values out of range stop at the nearest limit; a bare cast would be
    // undefined for both.
    EXPECT_EQ(ToInt32(std::nanf("")), 0);
    EXPECT_EQ(ToInt32(3e10f), INT32_MAX);
    EXPECT_EQ(ToInt32(-3e10f), INT32_MIN);
    EXPECT_EQ(ToInt32(-2.7f), -2);
    EXPECT_EQ(ToInt64(1e30), INT64_MAX);
}
