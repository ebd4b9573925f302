#pragma once
// Restores typed values from untyped tables and converts the toolkit's typed collections to and
// from untyped lists and tables. Unlike HashCodeTool, decoding is lenient: an element or entry
// whose text does not parse is skipped, and a missing or malformed entry under a key gives a
// default. Only a null value, which has no text form at all, raises ValueError.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Scripts/Base/TableValue.h"

template <typename T>
using DataCheckEvent = std::function<bool(const T&)>;

class DataTool {
public:
    DataTool() = delete;

    using Table = Velmora::Base::Table;
    using List = Velmora::Base::List;
    using Value = Velmora::Base::Value;
    using Text = std::optional<std::string>;

    // Lists and sets encode as lists of JSON numbers or texts; maps as tables of texts.
    static List Encode(const std::vector<std::int32_t>& list);
    static List Encode(const std::vector<float>& list);
    static List Encode(const std::vector<double>& list);
    // An absent text becomes JSON null.
    static List Encode(const std::vector<Text>& list);
    static List Encode(const std::set<std::int32_t>& set);
    static List Encode(const std::set<float>& set);
    static List Encode(const std::set<double>& set);
    static List Encode(const std::set<std::string>& set);
    static Table Encode(const std::map<std::int32_t, std::int32_t>& dict);
    static Table Encode(const std::map<std::int32_t, float>& dict);
    static Table Encode(const std::map<std::int32_t, double>& dict);
    static Table Encode(const std::map<std::int32_t, Text>& dict);
    static Table Encode(const std::map<std::string, std::int32_t>& dict);
    static Table Encode(const std::map<std::string, float>& dict);
    static Table Encode(const std::map<std::string, double>& dict);
    static Table Encode(const std::map<std::string, std::string>& dict);

    // Decoders add to the target without emptying it. An absent encoded value, or one of the
    // wrong kind, does nothing.
    static void Decode(const List* array, std::vector<std::int32_t>& list);
    static void Decode(const List* array, std::vector<float>& list);
    static void Decode(const List* array, std::vector<double>& list);
    static void Decode(const List* array, std::vector<Text>& list);
    static void Decode(const List* array, std::set<std::int32_t>& set);
    static void Decode(const List* array, std::set<float>& set);
    static void Decode(const List* array, std::set<double>& set);
    static void Decode(const List* array, std::set<std::string>& set);
    static void Decode(const Table* table, std::map<std::int32_t, std::int32_t>& dict);
    static void Decode(const Table* table, std::map<std::int32_t, float>& dict);
    static void Decode(const Table* table, std::map<std::int32_t, double>& dict);
    static void Decode(const Table* table, std::map<std::int32_t, Text>& dict);
    static void Decode(const Table* table, std::map<std::string, std::int32_t>& dict);
    static void Decode(const Table* table, std::map<std::string, float>& dict);
    static void Decode(const Table* table, std::map<std::string, double>& dict);
    static void Decode(const Table* table, std::map<std::string, std::string>& dict);

    // Removes the elements the handler rejects, visiting from the last to the first; an empty
    // handler leaves the list alone.
    template <typename T>
    static void Check(std::vector<T>& list, const std::type_identity_t<DataCheckEvent<T>>& handler)
    {
        if (!handler) return;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (!handler(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    // Scalar with default: value = init when the entry is missing; a present entry that does not
    // parse gives zero (false), not init.
    static void Parse(const Table* table, std::string_view key, bool& value, bool init);
    static void Parse(const Table* table, std::string_view key, std::int32_t& value, std::int32_t init);
    static void Parse(const Table* table, std::string_view key, std::int64_t& value, std::int64_t init);
    static void Parse(const Table* table, std::string_view key, float& value, float init);
    static void Parse(const Table* table, std::string_view key, double& value, double init);
    static void Parse(const Table* table, std::string_view key, std::string& value, std::string_view init);

    // Scalar in place: a missing entry leaves value as it was.
    static void Parse(const Table* table, std::string_view key, bool& value);
    static void Parse(const Table* table, std::string_view key, std::int32_t& value);
    static void Parse(const Table* table, std::string_view key, std::int64_t& value);
    static void Parse(const Table* table, std::string_view key, float& value);
    static void Parse(const Table* table, std::string_view key, double& value);
    static void Parse(const Table* table, std::string_view key, std::string& value);

    // The nested list or table itself (not a copy), or nullptr when missing or of another kind.
    // Named apart because an untyped list and table share one C++ type.
    static void ParseList(Table* table, std::string_view key, List*& data) { data = Nested(table, key, true); }
    static void ParseList(const Table* table, std::string_view key, const List*& data)
    {
        data = Nested(table, key, true);
    }
    static void ParseTable(Table* table, std::string_view key, Table*& data) { data = Nested(table, key, false); }
    static void ParseTable(const Table* table, std::string_view key, const Table*& data)
    {
        data = Nested(table, key, false);
    }

    // Fresh collection (by reference): always replaced by a new collection, then filled from the
    // entry. Refill (by pointer): nothing when table or collection is absent; otherwise emptied,
    // then filled from the entry.
    template <typename Collection>
    static void Parse(const Table* table, std::string_view key, Collection& target)
    {
        target = Collection{};
        Fill(table, key, target);
    }
    template <typename Collection>
    static void Parse(const Table* table, std::string_view key, Collection* target)
    {
        if (!table || !target) return;
        target->clear();
        Fill(table, key, *target);
    }

    // Text form of a value as the decoders and parsers read it: a table or list gives a fixed word
    // naming its kind, null gives nothing.
    static std::optional<std::string> EntryText(const Value& value);

private:
    template <typename Json>
    static Json* Nested(Json* table, std::string_view key, bool wantList)
    {
        if (!table || !table->is_object()) return nullptr;
        auto it = table->find(key);
        if (it == table->end()) return nullptr;
        return (wantList ? it->is_array() : it->is_object()) ? &*it : nullptr;
    }

    template <typename Collection>
    static void Fill(const Table* table, std::string_view key, Collection& target)
    {
        const Value* entry = Nested(table, key, !IsMap(target));
        if (entry) Decode(entry, target);
    }

    template <typename K, typename V>
    static constexpr bool IsMap(const std::map<K, V>&)
    {
        return true;
    }
    template <typename C>
    static constexpr bool IsMap(const C&)
    {
        return false;
    }
};
