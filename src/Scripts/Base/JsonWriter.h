#pragma once
// Writes compact JSON text straight into a string, without building a table first: the same
// bytes WriteJson gives for the table of the same content, provided the caller writes each
// object's keys in the order a table holds them (ascending byte order). Saves use it for the
// parts that are too big to build as a table every month.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Base/TableValue.h"

namespace Velmora::Base {

class JsonWriter {
public:
    explicit JsonWriter(std::string& out);
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void OpenObject();
    void CloseObject();
    void OpenList();
    void CloseList();
    // The next member's key; the value follows.
    void Key(std::string_view key);
    template <typename T>
    void Member(std::string_view key, const T& value)
    {
        Key(key);
        Put(value);
    }

    void Put(bool value);
    void Put(std::int32_t value);
    void Put(std::int64_t value);
    // A float is held as a double in a table, and written as such.
    void Put(float value) { Put(static_cast<double>(value)); }
    void Put(double value);
    void Put(std::string_view text);
    void Put(const std::string& text) { Put(std::string_view(text)); }
    // Without this a literal would be taken as a flag.
    void Put(const char* text) { Put(std::string_view(text)); }
    // A table or list built the ordinary way.
    void Json(const Value& value);
    // Text this writer (or WriteJson) made earlier, taken as one value.
    void Raw(std::string_view json);

    // A map with integer keys as an object, put_value writing each value: the members go in the
    // order of their key texts ("10" before "9"), as a table holds them.
    template <typename V, typename PutValue>
    void IntKeyed(const std::map<std::int32_t, V>& dict, PutValue put_value);

private:
    // The comma before a value that is not the first of its object or list.
    void Next();

    std::string& _out;
    // Per open object or list: whether it holds a value yet.
    std::vector<bool> _filled;
    bool _after_key = false;
    struct Scalars;
    std::unique_ptr<Scalars> _scalars;
};

template <typename V, typename PutValue>
void JsonWriter::IntKeyed(const std::map<std::int32_t, V>& dict, PutValue put_value)
{
    struct Entry {
        std::array<char, 12> key;
        std::size_t size;
        const V* value;
        std::string_view Key() const { return {key.data(), size}; }
    };
    std::vector<Entry> entries;
    entries.reserve(dict.size());
    for (const auto& [k, v] : dict) {
        Entry& e = entries.emplace_back();
        e.size =
            static_cast<std::size_t>(std::to_chars(e.key.data(), e.key.data() + e.key.size(), k).ptr - e.key.data());
        e.value = &v;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.Key() < b.Key(); });
    OpenObject();
    for (const Entry& e : entries) {
        Key(e.Key());
        put_value(*e.value);
    }
    CloseObject();
}

} // namespace Velmora::Base
