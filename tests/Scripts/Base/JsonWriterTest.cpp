/*
 * Compares two ways of producing JSON: streaming it through JsonWriter calls, and building a table
 * that WriteJson turns into text. Each case pairs a function that drives the writer with the table
 * of the same content, and the two texts must match byte for byte. HashCodeTool takes part on both
 * sides, with Write for the stream and Encode for the table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Base/JsonWriter.h"

using namespace Velmora::Base;

namespace {

// Gives each case a fresh string for the writer to fill, so nothing carries over from one case to
// the next.
std::string Written(const std::function<void(JsonWriter&)>& write)
{
    std::string text;
    JsonWriter out(text);
    write(out);
    return text;
}

} // namespace

// Saves are written by this writer and read back as tables, and old saves were written from
// tables: for the same content both must give the same bytes.
TEST(JsonWriter, WritesTheBytesOfTheSameTable)
{
    // Declared ahead of the cases because one of their functions captures it by reference and runs
    // later, in the loop.
    const Table nested = ParseJson(R"({"a":[1,"x",null,{"b":false}],"c":{}})");
    struct Case {
        const char* what;
        std::function<void(JsonWriter&)> write;
        Table table;
    };
    const std::vector<Case> cases = {
        {"scalars",
         [](JsonWriter& o) {
             // A table writes its members sorted by key, so the calls here follow that order, f to
             // x; another order would give other bytes.
             o.OpenObject();
             o.Member("f", 0.1f);
             o.Member("i", std::int32_t{-7});
             // 2 to the power 40 does not fit in 32 bits, so a writer that narrowed it would show
             // up here.
             o.Member("l", std::int64_t{1} << 40);
             o.Member("n", 12.0f);
             o.Member("t", true);
             o.Member("x", "plain");
             o.CloseObject();
         },
         Table{{"f", 0.1f}, {"i", -7}, {"l", std::int64_t{1} << 40}, {"n", 12.0f}, {"t", true}, {"x", "plain"}}},
        {"texts that need escapes or are not ASCII",
         [](JsonWriter& o) {
             o.OpenList();
             o.Put("育才中学");
             o.Put("a\"b\\c\n\x01");
             // The byte 0xFF can't occur in valid UTF-8. The writer has to treat it just as
             // WriteJson does, or the texts differ.
             o.Put(std::string("bad \xff byte"));
             o.CloseList();
         },
         List{"育才中学", "a\"b\\c\n\x01", "bad \xff byte"}},
        {"empty and nested",
         [&](JsonWriter& o) {
             o.OpenObject();
             o.Key("e");
             o.OpenList();
             o.CloseList();
             o.Key("o");
             o.OpenObject();
             o.CloseObject();
             o.Key("t");
             o.Json(nested);
             o.Key("z");
             // Raw gets text that is already JSON, while Json above gets the parsed value; both
             // must come out as the same nested object.
             o.Raw(WriteJson(nested));
             o.CloseObject();
         },
         Table{{"e", List::array()}, {"o", Table::object()}, {"t", nested}, {"z", nested}}},
        {"maps with integer keys in key text order",
         [](JsonWriter& o) {
             o.OpenList();
             // The keys are sorted as texts, not as numbers: "-2147483648", "-3", "10", "9". The
             // map itself walks 9 before 10, so writing in its own order would not match the
             // table.
             HashCodeTool::Write(o, std::map<std::int32_t, std::int32_t>{{9, 1}, {10, 2}, {-3, 3}, {INT32_MIN, 4}});
             // Same rule for float maps: "11" comes before "2".
             HashCodeTool::Write(o, std::map<std::int32_t, float>{{2, 0.5f}, {11, 1.0f / 3}});
             HashCodeTool::Write(o, std::map<std::string, std::int32_t>{{"b", 1}, {"a", 2}});
             HashCodeTool::Write(o, std::set<std::int32_t>{3, 1});
             HashCodeTool::Write(o, std::vector<std::int32_t>{3, 1});
             o.CloseList();
         },
         List{HashCodeTool::Encode(std::map<std::int32_t, std::int32_t>{{9, 1}, {10, 2}, {-3, 3}, {INT32_MIN, 4}}),
              HashCodeTool::Encode(std::map<std::int32_t, float>{{2, 0.5f}, {11, 1.0f / 3}}),
              HashCodeTool::Encode(std::map<std::string, std::int32_t>{{"b", 1}, {"a", 2}}),
              HashCodeTool::Encode(std::set<std::int32_t>{3, 1}),
              HashCodeTool::Encode(std::vector<std::int32_t>{3, 1})}},
    };
    for (const Case& c : cases) EXPECT_EQ(Written(c.write), WriteJson(c.table)) << c.what;
}
