/*
 * Converts vectors, sets and maps to JSON arrays and objects and back. The public overloads at the
 * end only pick a template by container; small overloads chosen by element type do the conversion.
 * Decoding turns each element into text with EntryText and then parses that text, so a number and
 * its quoted form take the same path. An element that does not parse is skipped, while null throws
 * ValueError. Decoding adds to the container it is given and does not clear it first.
 */
#include "Code/Data/DataTool.h"

using Velmora::Base::ValueError;

namespace {

using Value = DataTool::Value;

// The text of a decoded element; null has none and ends the decode.
std::string TextOrFail(const Value& value, const std::string& where)
{
    auto text = DataTool::EntryText(value);
    // Elements decoded before this one stay in the caller's container.
    if (!text) throw ValueError("DataTool: null has no text form at " + where);
    return *text;
}

// Parsers from text; an empty result makes the decoder skip the element.
std::optional<std::int32_t> Read(const std::string& t, std::int32_t*) { return Velmora::Base::ParseInt32(t); }
std::optional<float> Read(const std::string& t, float*) { return Velmora::Base::ParseFloat(t); }
std::optional<double> Read(const std::string& t, double*) { return Velmora::Base::ParseDouble(t); }
std::optional<std::string> Read(const std::string& t, std::string*) { return t; }
// The outer optional is filled for any text, so a Text element is not skipped.
std::optional<DataTool::Text> Read(const std::string& t, DataTool::Text*) { return DataTool::Text(t); }

// The null pointer is never read; its type alone selects the Read overload, since overloads cannot
// differ by return type only. A new element type needs its own Read.
template <typename T>
std::optional<T> ReadAs(const std::string& text)
{
    return Read(text, static_cast<T*>(nullptr));
}

// Map values are written as texts, list and set members as JSON values of their own width.
std::string MapText(std::int32_t v) { return std::to_string(v); }
std::string MapText(float v) { return Velmora::Base::FloatText(v); }
std::string MapText(double v) { return Velmora::Base::DoubleText(v); }
const std::string& MapText(const std::string& v) { return v; }
// An empty Text becomes JSON null, and TextOrFail throws on null when such an entry is decoded.
Value MapText(const DataTool::Text& v) { return v ? Value(*v) : Value(nullptr); }

Value Member(std::int32_t v) { return v; }
// Widening is exact but shows the float's real value: 0.1f is stored as about 0.100000001, where
// MapText goes through FloatText.
Value Member(float v) { return static_cast<double>(v); }
Value Member(double v) { return v; }
Value Member(const std::string& v) { return v; }
Value Member(const DataTool::Text& v) { return MapText(v); }

std::string KeyText(std::int32_t k) { return std::to_string(k); }
const std::string& KeyText(const std::string& k) { return k; }

// Starting from array() makes an empty collection encode as an empty array and not as null.
// Members keep the collection's own order, which for a set is ascending.
template <typename Collection>
Value EncodeMembers(const Collection& items)
{
    Value result = Value::array();
    for (const auto& v : items) result.push_back(Member(v));
    return result;
}

// Keys and numeric values both become texts: the entry 2 → 15 is written as "2": "15". An empty
// map gives an empty object.
template <typename K, typename V>
Value EncodeMap(const std::map<K, V>& dict)
{
    Value result = Value::object();
    for (const auto& [k, v] : dict) result[KeyText(k)] = MapText(v);
    return result;
}

// T is named by the caller because it cannot be deduced from JSON. A null pointer or a value that
// is not an array adds nothing and raises no error.
template <typename T, typename Add>
void DecodeMembers(const Value* array, Add&& add)
{
    if (!array || !array->is_array()) return;
    for (std::size_t i = 0; i < array->size(); ++i) {
        // For integers, ["1", "x", null] adds 1, skips "x", then throws naming element 2; the 1
        // stays added.
        if (auto v = ReadAs<T>(TextOrFail((*array)[i], "element " + std::to_string(i)))) add(std::move(*v));
    }
}

// Integer keys are stored as JSON texts and parsed back here. A null pointer or a value that is
// not an object leaves dict as it was.
template <typename V>
void DecodeMap(const Value* table, std::map<std::int32_t, V>& dict)
{
    if (!table || !table->is_object()) return;
    for (auto it = table->begin(); it != table->end(); ++it) {
        // The key is parsed first: an entry with a bad key is skipped even when its value is null.
        const auto k = Velmora::Base::ParseInt32(it.key());
        if (!k) continue;
        // An entry replaces the value dict already holds for that number, and when two keys parse
        // to the same number the later one wins.
        if (auto v = ReadAs<V>(TextOrFail(it.value(), "key \"" + it.key() + "\"")))
            dict.insert_or_assign(*k, std::move(*v));
    }
}

// Chosen for text keys, which are taken as they stand. No key can be refused here, so a null value
// throws under whatever key it has.
template <typename V>
void DecodeMap(const Value* table, std::map<std::string, V>& dict)
{
    if (!table || !table->is_object()) return;
    for (auto it = table->begin(); it != table->end(); ++it) {
        if (auto v = ReadAs<V>(TextOrFail(it.value(), "key \"" + it.key() + "\"")))
            dict.insert_or_assign(it.key(), std::move(*v));
    }
}

// Appends behind what the list already holds. Skipped elements leave no gap, so later ones move up
// and positions may differ from the array's.
template <typename T>
void DecodeInto(const Value* array, std::vector<T>& list)
{
    DecodeMembers<T>(array, [&](T v) { list.push_back(std::move(v)); });
}

// Repeated members collapse into one, as do members the set already held.
template <typename T>
void DecodeInto(const Value* array, std::set<T>& set)
{
    DecodeMembers<T>(array, [&](T v) { set.insert(std::move(v)); });
}

} // namespace

// Nested containers get a fixed word and so do not end the decode as null does: a list of texts
// receives "Table" or "List", while a list of numbers skips the element because the word does not
// parse.
std::optional<std::string> DataTool::EntryText(const Value& value)
{
    if (value.is_object()) return std::string("Table");
    if (value.is_array()) return std::string("List");
    return Velmora::Base::TextForm(value);
}

// Vector and set members stay JSON numbers or strings; only the map overloads below turn numbers
// into texts.
DataTool::List DataTool::Encode(const std::vector<std::int32_t>& list) { return EncodeMembers(list); }
DataTool::List DataTool::Encode(const std::vector<float>& list) { return EncodeMembers(list); }
DataTool::List DataTool::Encode(const std::vector<double>& list) { return EncodeMembers(list); }
DataTool::List DataTool::Encode(const std::vector<Text>& list) { return EncodeMembers(list); }
DataTool::List DataTool::Encode(const std::set<std::int32_t>& set) { return EncodeMembers(set); }
DataTool::List DataTool::Encode(const std::set<float>& set) { return EncodeMembers(set); }
DataTool::List DataTool::Encode(const std::set<double>& set) { return EncodeMembers(set); }
DataTool::List DataTool::Encode(const std::set<std::string>& set) { return EncodeMembers(set); }
DataTool::Table DataTool::Encode(const std::map<std::int32_t, std::int32_t>& dict) { return EncodeMap(dict); }
DataTool::Table DataTool::Encode(const std::map<std::int32_t, float>& dict) { return EncodeMap(dict); }
DataTool::Table DataTool::Encode(const std::map<std::int32_t, double>& dict) { return EncodeMap(dict); }
DataTool::Table DataTool::Encode(const std::map<std::int32_t, Text>& dict) { return EncodeMap(dict); }
DataTool::Table DataTool::Encode(const std::map<std::string, std::int32_t>& dict) { return EncodeMap(dict); }
DataTool::Table DataTool::Encode(const std::map<std::string, float>& dict) { return EncodeMap(dict); }
DataTool::Table DataTool::Encode(const std::map<std::string, double>& dict) { return EncodeMap(dict); }
DataTool::Table DataTool::Encode(const std::map<std::string, std::string>& dict) { return EncodeMap(dict); }

// The array may be null, which leaves the container unchanged. To replace old contents rather than
// add to them, the caller clears the container first.
void DataTool::Decode(const List* array, std::vector<std::int32_t>& list) { DecodeInto(array, list); }
void DataTool::Decode(const List* array, std::vector<float>& list) { DecodeInto(array, list); }
void DataTool::Decode(const List* array, std::vector<double>& list) { DecodeInto(array, list); }
void DataTool::Decode(const List* array, std::vector<Text>& list) { DecodeInto(array, list); }
void DataTool::Decode(const List* array, std::set<std::int32_t>& set) { DecodeInto(array, set); }
void DataTool::Decode(const List* array, std::set<float>& set) { DecodeInto(array, set); }
void DataTool::Decode(const List* array, std::set<double>& set) { DecodeInto(array, set); }
void DataTool::Decode(const List* array, std::set<std::string>& set) { DecodeInto(array, set); }
// The map's key type selects the DecodeMap overload, and with it whether an unreadable key can
// drop an entry.
void DataTool::Decode(const Table* table, std::map<std::int32_t, std::int32_t>& dict) { DecodeMap(table, dict); }
void DataTool::Decode(const Table* table, std::map<std::int32_t, float>& dict) { DecodeMap(table, dict); }
void DataTool::Decode(const Table* table, std::map<std::int32_t, double>& dict) { DecodeMap(table, dict); }
void DataTool::Decode(const Table* table, std::map<std::int32_t, Text>& dict) { DecodeMap(table, dict); }
void DataTool::Decode(const Table* table, std::map<std::string, std::int32_t>& dict) { DecodeMap(table, dict); }
void DataTool::Decode(const Table* table, std::map<std::string, float>& dict) { DecodeMap(table, dict); }
void DataTool::Decode(const Table* table, std::map<std::string, double>& dict) { DecodeMap(table, dict); }
void DataTool::Decode(const Table* table, std::map<std::string, std::string>& dict) { DecodeMap(table, dict); }
