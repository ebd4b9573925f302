/*
 * Pins how DataTool reads one entry of a table into a variable. A missing entry gives the default,
 * one that does not parse gives zero or false, and a null raises ValueError for a scalar.
 * Collections come in two forms, by reference and by pointer, which differ when there is no table
 * at all. ParseList and ParseTable hand out a pointer to the stored value instead of a copy.
 */
#include <gtest/gtest.h>

#include "Code/Data/DataTool.h"

using Velmora::Base::ParseJson;
using Velmora::Base::Table;
using Velmora::Base::Value;
using Velmora::Base::ValueError;

namespace {

// Builds a table whose one entry is under "k", the key the scalar tests read.
Table Row(Value v)
{
    Table t = Table::object();
    t["k"] = std::move(v);
    return t;
}

} // namespace

TEST(DataToolParse, IntWithDefaultAndInPlace)
{
    struct Case {
        const char* name;
        Value entry; // null: no entry at all
        std::int32_t expected;
    };
    // Only the missing entry gives the default 7. An entry that is there but no integer, such as
    // 12.5 or "abc", gives 0.
    const Case cases[] = {
        {"missing", Value(), 7}, {"text", "12", 12}, {"number", 12.0, 12},   {"fraction", 12.5, 0},
        {"word", "abc", 0},      {"flag", true, 0},  {"blanks", " 42 ", 42},
    };
    for (const auto& c : cases) {
        const Table t = c.entry.is_null() ? Table::object() : Row(c.entry);
        std::int32_t v = -1;
        DataTool::Parse(&t, "k", v, 7);
        EXPECT_EQ(v, c.expected) << c.name;
        // Without a default argument the variable's own value takes that part, so it starts at 7
        // and the same expectations hold.
        std::int32_t inPlace = 7;
        DataTool::Parse(&t, "k", inPlace);
        EXPECT_EQ(inPlace, c.expected) << c.name;
    }
    std::int32_t v = -1;
    DataTool::Parse(nullptr, "k", v, 7);
    EXPECT_EQ(v, 7);
}

TEST(DataToolParse, OtherScalars)
{
    const struct {
        Value entry;
        bool expected;
    } flags[] = {{"yes", false}, {"FALSE", false}, {true, true}, {"1", false}, {" True ", true}};
    for (const auto& c : flags) {
        const Table t = Row(c.entry);
        // Starting from the opposite value makes a call that writes nothing fail the test.
        bool b = !c.expected;
        DataTool::Parse(&t, "k", b, true);
        EXPECT_EQ(b, c.expected) << c.entry.dump();
    }

    std::string text;
    const Table none = Table::object();
    DataTool::Parse(&none, "k", text, "none");
    EXPECT_EQ(text, "none");
    for (const auto& [entry, expected] : {std::pair<Value, const char*>{3, "3"}, {true, "True"}, {1e15, "1E+15"}}) {
        const Table t = Row(entry);
        DataTool::Parse(&t, "k", text, "none");
        EXPECT_EQ(text, expected);
    }

    std::int64_t big = 0;
    // This is 2^53 + 1, which a double cannot hold, so the exact result shows that the text is not
    // read by way of a double.
    const Table digits = Row("9007199254740993");
    DataTool::Parse(&digits, "k", big, 0);
    EXPECT_EQ(big, 9007199254740993);
    // Fifteen digits still have a plain text form, unlike 1e15 below.
    const Table fifteen = Row(123456789012345.0);
    DataTool::Parse(&fifteen, "k", big, 0);
    EXPECT_EQ(big, 123456789012345);
    const Table exponent = Row(1e15); // text form 1E+15 is no integer
    DataTool::Parse(&exponent, "k", big, 5);
    // The entry exists but does not parse, so the result is 0 and not the default 5.
    EXPECT_EQ(big, 0);

    double d = 0;
    const Table num = Row("2.5e3");
    DataTool::Parse(&num, "k", d, 1.0);
    EXPECT_EQ(d, 2500.0);
}

TEST(DataToolParse, NullEntryRaisesAfterTheDefaultIsSet)
{
    const Table t = Row(nullptr);
    std::int32_t v = 1;
    EXPECT_THROW(DataTool::Parse(&t, "k", v, 7), ValueError);
    // The default was stored before the raise: v went from 1 to 7, so a caller that catches the
    // error does not find its old value.
    EXPECT_EQ(v, 7);
    // Collections and raw members treat null as the wrong kind.
    std::vector<std::int32_t> list{1};
    EXPECT_NO_THROW(DataTool::Parse(&t, "k", &list));
    EXPECT_TRUE(list.empty());
}

TEST(DataToolParse, RawNestedIsTheStoredValueItself)
{
    Table t = ParseJson(R"({"k": {"a": 1}, "n": 3})");
    // Starts at a non-null address so that the test sees ParseList clear it: "k" holds a table,
    // not a list.
    Value* list = &t;
    DataTool::ParseList(&t, "k", list);
    EXPECT_EQ(list, nullptr);
    Table* inner = nullptr;
    DataTool::ParseTable(&t, "k", inner);
    ASSERT_NE(inner, nullptr);
    (*inner)["b"] = 2;
    // The write through inner shows up in t, so inner points into the table and depends on t
    // staying alive.
    EXPECT_EQ(t["k"]["b"], 2);
    DataTool::ParseTable(&t, "n", inner);
    EXPECT_EQ(inner, nullptr);
}

TEST(DataToolParse, FreshAndRefillCollections)
{
    const Table t = ParseJson(R"({"k": [1, "2", "x", 3.5], "m": {"3": "12"}, "t": {"a": 1}})");

    std::vector<std::int32_t> fresh{5};
    // By reference, a missing table empties the target; the pointer form further down keeps {9} in
    // the same case.
    DataTool::Parse(nullptr, "k", fresh);
    EXPECT_TRUE(fresh.empty());
    DataTool::Parse(&t, "k", fresh);
    // "2" parses, while "x" and 3.5 are skipped.
    EXPECT_EQ(fresh, (std::vector<std::int32_t>{1, 2}));

    std::vector<std::int32_t> refill{9};
    DataTool::Parse(&t, "k", &refill);
    EXPECT_EQ(refill, (std::vector<std::int32_t>{1, 2}));
    DataTool::Parse(&t, "t", &refill); // a table where a list belongs
    EXPECT_TRUE(refill.empty());
    refill = {9};
    // The table is there but the key is not, and that clears the list; only a null table leaves it
    // alone.
    DataTool::Parse(&t, "missing", &refill);
    EXPECT_TRUE(refill.empty());
    refill = {9};
    DataTool::Parse(nullptr, "k", &refill);
    EXPECT_EQ(refill, (std::vector<std::int32_t>{9}));
    // A null target must simply be passed over; the check is that the call returns.
    DataTool::Parse(&t, "k", static_cast<std::vector<std::int32_t>*>(nullptr));

    std::map<std::int32_t, std::int32_t> dict{{9, 9}};
    DataTool::Parse(&t, "m", &dict);
    // The old entry 9 is gone: the pointer form clears before it fills, whereas Decode alone would
    // add to it.
    EXPECT_EQ(dict, (std::map<std::int32_t, std::int32_t>{{3, 12}}));
}
