/*
 * Moves typed maps, sets and lists into JSON, either as tables (Encode) or as text appended to a
 * writer (Write), and back again (Decode). The two output paths must stay in step, since both
 * produce the same saved form. Decoding runs through EachMember or EachElement, which turn each
 * entry into text and a description of its place; the number parsers then convert the text, and a
 * failure ends in Fail with that description.
 */
#include "Scripts/Base/HashCodeTool.h"

#include <charconv>
#include <string_view>

namespace Velmora::Base {
namespace {

// Being noreturn, it lets the helpers below dereference their optional right after the check.
[[noreturn]] void Fail(const std::string& what, const std::string& entry)
{
    throw ValueError("HashCodeTool: cannot decode " + entry + " as " + what);
}

std::string EntryText(const Value& value, const std::string& where)
{
    auto text = TextForm(value);
    if (!text) Fail("a text", where + " = " + value.dump());
    return *text;
}

std::int32_t IntOf(const std::string& text, const std::string& where)
{
    auto v = ParseInt32(text);
    // A value "x" under key 3 is reported as: cannot decode key "3" "x" as a 32-bit integer.
    if (!v) Fail("a 32-bit integer", where + " \"" + text + "\"");
    return *v;
}

float FloatOf(const std::string& text, const std::string& where)
{
    auto v = ParseFloat(text);
    if (!v) Fail("a float", where + " \"" + text + "\"");
    return *v;
}

// Visits the members of a table, or nothing when it is absent or not a table.
template <typename Fn>
void EachMember(const Table* table, Fn&& fn)
{
    // The pointer is tested before the kind, so a missing entry and one of another kind both end
    // as no visits, not as an error.
    if (!table || !table->is_object()) return;
    for (auto it = table->begin(); it != table->end(); ++it) {
        const std::string where = "key \"" + it.key() + "\"";
        fn(it.key(), EntryText(it.value(), where), where);
    }
}

template <typename Fn>
void EachElement(const List* array, Fn&& fn)
{
    if (!array || !array->is_array()) return;
    for (std::size_t i = 0; i < array->size(); ++i) {
        const std::string where = "element " + std::to_string(i);
        fn(EntryText((*array)[i], where), where);
    }
}

// Shared by the set and the list: a set comes out in ascending order, a list in its own order.
template <typename Collection>
List EncodeNumbers(const Collection& items)
{
    List result = List::array();
    for (std::int32_t v : items) result.push_back(v);
    return result;
}

template <typename Collection>
void WriteNumbers(JsonWriter& out, const Collection& items)
{
    out.OpenList();
    for (std::int32_t v : items) out.Put(v);
    out.CloseList();
}

} // namespace

void HashCodeTool::Write(JsonWriter& out, const std::map<std::int32_t, std::int32_t>& dict)
{
    out.IntKeyed(dict, [&](std::int32_t v) {
        // Twelve characters are enough for any 32-bit value: the longest, -2147483648, takes 11.
        char digits[12];
        // Passed as a text so that the value is written in quotes, as Encode stores it; Put(v)
        // would write a bare number.
        out.Put(std::string_view(
            digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, v).ptr - digits)));
    });
}

void HashCodeTool::Write(JsonWriter& out, const std::map<std::int32_t, float>& dict)
{
    // Uses the same FloatText as Encode, so both paths give the same digits.
    out.IntKeyed(dict, [&](float v) { out.Put(FloatText(v)); });
}

void HashCodeTool::Write(JsonWriter& out, const std::map<std::string, std::int32_t>& dict)
{
    out.OpenObject();
    // A map with text keys already iterates in ascending byte order, so it needs none of the
    // sorting IntKeyed does for integer keys.
    for (const auto& [k, v] : dict) {
        out.Key(k);
        out.Put(std::to_string(v));
    }
    out.CloseObject();
}

void HashCodeTool::Write(JsonWriter& out, const std::set<std::int32_t>& set) { WriteNumbers(out, set); }

void HashCodeTool::Write(JsonWriter& out, const std::vector<std::int32_t>& list) { WriteNumbers(out, list); }

Table HashCodeTool::Encode(const std::map<std::int32_t, std::int32_t>& dict)
{
    Table result = Table::object();
    for (const auto& [k, v] : dict) result[std::to_string(k)] = std::to_string(v);
    return result;
}

Table HashCodeTool::Encode(const std::map<std::int32_t, float>& dict)
{
    Table result = Table::object();
    for (const auto& [k, v] : dict) result[std::to_string(k)] = FloatText(v);
    return result;
}

Table HashCodeTool::Encode(const std::map<std::string, std::int32_t>& dict)
{
    Table result = Table::object();
    for (const auto& [k, v] : dict) result[k] = std::to_string(v);
    return result;
}

List HashCodeTool::Encode(const std::set<std::int32_t>& set) { return EncodeNumbers(set); }

List HashCodeTool::Encode(const std::vector<std::int32_t>& list) { return EncodeNumbers(list); }

List HashCodeTool::Encode(const std::vector<std::optional<std::string>>& list)
{
    List result = List::array();
    for (const auto& text : list) {
        if (text) result.push_back(*text);
        else result.push_back(nullptr);
    }
    return result;
}

void HashCodeTool::Decode(const Table* table, std::map<std::int32_t, std::int32_t>& dict)
{
    EachMember(table, [&](const std::string& key, const std::string& text, const std::string& where) {
        // Key and value are both parsed before the map is touched, so an entry that fails leaves
        // no trace. A key already in the target gets the new value.
        const std::int32_t k = IntOf(key, where);
        dict.insert_or_assign(k, IntOf(text, where));
    });
}

void HashCodeTool::Decode(const Table* table, std::map<std::int32_t, float>& dict)
{
    EachMember(table, [&](const std::string& key, const std::string& text, const std::string& where) {
        const std::int32_t k = IntOf(key, where);
        dict.insert_or_assign(k, FloatOf(text, where));
    });
}

void HashCodeTool::Decode(const Table* table, std::map<std::string, std::int32_t>& dict)
{
    EachMember(table, [&](const std::string& key, const std::string& text, const std::string& where) {
        dict.insert_or_assign(key, IntOf(text, where));
    });
}

void HashCodeTool::Decode(const List* array, std::set<std::int32_t>& set)
{
    // Members already in the set are merged without effect.
    EachElement(array, [&](const std::string& text, const std::string& where) { set.insert(IntOf(text, where)); });
}

void HashCodeTool::Decode(const List* array, std::vector<std::int32_t>& list)
{
    // Appends, so decoding the same array twice into one list doubles its contents.
    EachElement(array, [&](const std::string& text, const std::string& where) { list.push_back(IntOf(text, where)); });
}

void HashCodeTool::Decode(const List* array, std::vector<std::optional<std::string>>& list)
{
    // The elements stay texts, so EntryText is the only check they go through and the place
    // description is not needed.
    EachElement(array, [&](const std::string& text, const std::string&) { list.emplace_back(text); });
}

} // namespace Velmora::Base
