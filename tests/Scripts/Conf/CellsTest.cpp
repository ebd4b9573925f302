/*
 * Checks how JSON config rows turn into typed values, and when the conversion raises ConfError
 * instead. Single-column conversions run from a table of cases: a row is parsed, a shared reader
 * pulls out the column, and the result becomes text, so that one string comparison serves ints,
 * floats, lists and maps. The later tests build EffectObject, LevelWeight and WeightObject from
 * whole rows and look at their fields. Except in the last test, an expected failure must also
 * carry the right column name.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "Scripts/Conf/Cells.h"
#include "Scripts/Conf/EffectObject.h"
#include "Scripts/Conf/EffectType.h"
#include "Scripts/Conf/LevelWeight.h"

using namespace Velmora;
using namespace Velmora::Conf;

namespace {

// Expected texts such as "1:10,2:20" depend on the map's iteration order. The cast lets int and
// float maps share one body, but a float holds whole numbers exactly only up to 16777216, so keep
// int test values below that.
template <typename V>
std::string Render(const ConfMap<int, V>& map)
{
    std::string s;
    for (const auto& [k, v] : map)
        s += (s.empty() ? "" : ",") + std::to_string(k) + ":" + Base::FloatText(static_cast<float>(v));
    return s;
}

std::string Render(const std::vector<int>& list)
{
    std::string s;
    for (int v : list) s += (s.empty() ? "" : ",") + std::to_string(v);
    return s;
}

using Reader = std::function<std::string(const Base::Table&)>;

// The readers are named objects at namespace scope because the cases hold them by reference. A
// failed conversion leaves them as an exception, which the test loop catches.
const Reader ReadInt = [](const Base::Table& r) { return std::to_string(Cells::Int(r, "c")); };
const Reader ReadFloat = [](const Base::Table& r) { return Base::FloatText(Cells::Float(r, "c")); };
const Reader ReadText = [](const Base::Table& r) { return Cells::Text(r, "c"); };
// Elements follow the same rules as a single int: [1, "2", 3.0] gives 1,2,3, while 1.5 raises an
// error that names the column, not the element.
const Reader ReadList = [](const Base::Table& r) { return Render(Cells::IntList(r, "c")); };
const Reader ReadTextOr = [](const Base::Table& r) { return Cells::TextOr(r, "c", "dflt"); };
// The marker keeps a missing column apart from an empty text, which must come back as "".
const Reader ReadOptional = [](const Base::Table& r) { return Cells::OptionalText(r, "c").value_or("<absent>"); };
const Reader ReadIntOr = [](const Base::Table& r) { return std::to_string(Cells::IntOr(r, "c", 0)); };
// The values decide the length: keys [1, 2, 3] with values [10, 20] give 1:10,2:20, but one key
// for two values raises on "k". A repeated key keeps its later value, so [1, 1] with [5, 6] gives
// 1:6.
const Reader ReadPairedInts = [](const Base::Table& r) { return Render(Cells::PairedInts(r, "k", "v", "m")); };
const Reader ReadPairedFloats = [](const Base::Table& r) { return Render(Cells::PairedFloats(r, "k", "v", "m")); };

// Recognised by address, not by content, so a failing case must use this constant and not a
// literal "!" of its own.
constexpr const char* Fails = "!";

} // namespace

TEST(Cells, ConversionsOfEveryColumnKind)
{
    // The form of a number matters: 7.0 and 1e3 are accepted as JSON numbers, but the texts "7.0"
    // and "1e3" are refused for an int. Null is not the same as absent: the readers with a default
    // return it only for a missing column and raise on null.
    struct Case {
        const char* name;
        const Reader& read;
        const char* row;
        const char* expected; // Fails: raises ConfError naming failKey
        // Single-column cases rely on this default; failing paired cases must say whether "k" or
        // "v" is to blame.
        const char* failKey = "c";
    } cases[] = {
        {"int number", ReadInt, R"({"c": 7})", "7"},
        {"int whole float", ReadInt, R"({"c": 7.0})", "7"},
        {"int text", ReadInt, R"({"c": "7"})", "7"},
        {"int exponent number", ReadInt, R"({"c": 1e3})", "1000"},
        {"int minimum", ReadInt, R"({"c": -2147483648})", "-2147483648"},
        {"int fraction", ReadInt, R"({"c": 7.5})", Fails},
        {"int text with fraction", ReadInt, R"({"c": "7.0"})", Fails},
        {"int text exponent", ReadInt, R"({"c": "1e3"})", Fails},
        {"int not numeric", ReadInt, R"({"c": "seven"})", Fails},
        {"int beyond 32 bits", ReadInt, R"({"c": 2147483648})", Fails},
        {"int flag", ReadInt, R"({"c": true})", Fails},
        {"int null", ReadInt, R"({"c": null})", Fails},
        {"int missing", ReadInt, R"({"C": 7})", Fails},
        {"float number", ReadFloat, R"({"c": 0.25})", "0.25"},
        {"float text", ReadFloat, R"({"c": "0.25"})", "0.25"},
        {"float integer", ReadFloat, R"({"c": 3})", "3"},
        {"float not numeric", ReadFloat, R"({"c": "x"})", Fails},
        {"float null", ReadFloat, R"({"c": null})", Fails},
        {"text as is", ReadText, R"({"c": " 学校 {0} "})", " 学校 {0} "},
        {"text from number", ReadText, R"({"c": 12})", "12"},
        {"text from fraction", ReadText, R"({"c": 12.5})", "12.5"},
        {"text empty", ReadText, R"({"c": ""})", ""},
        {"text null", ReadText, R"({"c": null})", Fails},
        {"text array", ReadText, R"({"c": [1]})", Fails},
        {"text missing", ReadText, R"({})", Fails},
        {"list mixed forms", ReadList, R"({"c": [1, "2", 3.0]})", "1,2,3"},
        {"list empty", ReadList, R"({"c": []})", ""},
        {"list not array", ReadList, R"({"c": "1"})", Fails},
        {"list bad element", ReadList, R"({"c": [1, 1.5]})", Fails},
        {"list missing", ReadList, R"({})", Fails},
        {"optional text absent", ReadTextOr, R"({})", "dflt"},
        {"optional text present", ReadTextOr, R"({"c": "x"})", "x"},
        {"optional text null", ReadTextOr, R"({"c": null})", Fails},
        {"absent-able text absent", ReadOptional, R"({})", "<absent>"},
        {"absent-able text empty", ReadOptional, R"({"c": ""})", ""},
        {"absent-able text null", ReadOptional, R"({"c": null})", Fails},
        {"optional int absent", ReadIntOr, R"({})", "0"},
        {"optional int null", ReadIntOr, R"({"c": null})", Fails},
        {"paired extra keys ignored", ReadPairedInts, R"({"k": [1, 2, 3], "v": [10, 20]})", "1:10,2:20"},
        {"paired repeated key keeps later", ReadPairedInts, R"({"k": [1, 1], "v": [5, 6]})", "1:6"},
        {"paired keys short", ReadPairedInts, R"({"k": [1], "v": [5, 6]})", Fails, "k"},
        {"paired values missing", ReadPairedInts, R"({"k": [1]})", Fails, "v"},
        {"paired keys not array", ReadPairedInts, R"({"k": 1, "v": [5]})", Fails, "k"},
        {"paired bad value", ReadPairedInts, R"({"k": [1], "v": [0.5]})", Fails, "v"},
        {"paired floats", ReadPairedFloats, R"({"k": [1, 2], "v": [0.5]})", "1:0.5"},
    };
    for (const auto& c : cases) {
        // Parsed outside the try block, so a malformed row in the table cannot pass as the
        // expected failure.
        const auto row = Base::ParseJson(c.row);
        if (c.expected == Fails) {
            try {
                c.read(row);
                // Reached only when the read returned normally. An exception of another type is
                // not caught below and fails the whole test.
                ADD_FAILURE() << c.name << ": expected a failure";
            } catch (const ConfError& e) {
                EXPECT_EQ(e.key(), c.failKey) << c.name << ": " << e.what();
            }
        } else {
            EXPECT_EQ(c.read(row), c.expected) << c.name;
        }
    }
}

// Pairs are read from number 1 upwards until a key column is missing, so with keys 1 and 3 only
// the first is kept. A key of 0 is skipped without ending the list, and reading stops after seven
// pairs.
TEST(EffectObject, NumberedPairs)
{
    struct Case {
        const char* name;
        const char* row;
        const char* effects;
    } cases[] = {
        {"no first key", R"({"effect_key2": 1, "effect_num2": 1})", ""},
        {"placeholder pair skipped", R"({"effect_key1": 0, "effect_key2": 2, "effect_num2": 0.5})", "2:0.5"},
        {"gap ends the list", R"({"effect_key1": 1, "effect_num1": 1, "effect_key3": 3, "effect_num3": 3})", "1:1"},
        {"repeated id keeps later", R"({"effect_key1": 5, "effect_num1": 1, "effect_key2": 5, "effect_num2": "2.5"})",
         "5:2.5"},
        {"eight pairs keep seven",
         R"({"effect_key1":1,"effect_num1":1,"effect_key2":2,"effect_num2":2,"effect_key3":3,"effect_num3":3,
             "effect_key4":4,"effect_num4":4,"effect_key5":5,"effect_num5":5,"effect_key6":6,"effect_num6":6,
             "effect_key7":7,"effect_num7":7,"effect_key8":8,"effect_num8":8})",
         "1:1,2:2,3:3,4:4,5:5,6:6,7:7"},
    };
    for (const auto& c : cases) {
        const EffectObject e(Base::ParseJson(c.row));
        std::string s;
        for (const auto& [k, v] : e.effects) s += (s.empty() ? "" : ",") + std::to_string(k) + ":" + Base::FloatText(v);
        EXPECT_EQ(s, c.effects) << c.name;
    }
    const EffectObject e(Base::ParseJson(R"({"effect_key1": 10001, "effect_num1": 0.5})"));
    EXPECT_EQ(e.GetEffect(EffectType::StudentPressR), 0.5f);
    // An effect the row does not list reads as 0 and raises nothing.
    EXPECT_EQ(e.GetEffect(EffectType::StudentPress), 0.0f);

    try {
        // Key 3 has no effect_num1 beside it, which must raise. The placeholder case above shows
        // that a key of 0 may lack its number.
        EffectObject(Base::ParseJson(R"({"effect_key1": 3})"));
        ADD_FAILURE() << "a non-zero key needs its value";
    } catch (const ConfError& e) {
        EXPECT_EQ(e.key(), "effect_num1");
    }
}

// The total is 5 + 7 + 0 = 12, with the text "7" converted on the way. The zero weight stays in
// the list, so weights and levels still match by position.
TEST(LevelWeight, WeightsLevelsAndTotal)
{
    const LevelWeight w(Base::ParseJson(R"({"weight": [5, "7", 0], "level": [1, 2, 3]})"));
    EXPECT_EQ(w.weights, (std::vector<int>{5, 7, 0}));
    EXPECT_EQ(w.levels, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(w.total_weight, 12);

    const LevelWeight empty(Base::ParseJson(R"({"weight": [], "level": []})"));
    EXPECT_EQ(empty.total_weight, 0);

    // The 32-bit total wraps instead of overflowing.
    const WeightObject big(Base::ParseJson(R"({"weight": [2147483647, 1]})"));
    // 2147483647 + 1 wraps to the lowest int, written as a subtraction because 2147483648 does not
    // fit an int literal.
    EXPECT_EQ(big.total_weight, -2147483647 - 1);

    // In turn: weight missing, weight not an array, level missing.
    for (const char* row : {R"({"level": [1]})", R"({"weight": 1, "level": [1]})", R"({"weight": [1]})"})
        EXPECT_THROW(LevelWeight(Base::ParseJson(row)), ConfError) << row;
}
