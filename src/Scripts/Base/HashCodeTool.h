#pragma once
// Converts the model's typed collections to and from the untyped tables and lists of saves and
// event arguments. Map values are written as texts; set and list members as JSON numbers.
// Decoding reads every entry through its text form, adds to the target without clearing it, and
// raises ValueError at the first entry that does not parse (earlier entries stay applied).
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Scripts/Base/JsonWriter.h"
#include "Scripts/Base/TableValue.h"

namespace Velmora::Base {

class HashCodeTool {
public:
    HashCodeTool() = delete;

    static Table Encode(const std::map<std::int32_t, std::int32_t>& dict);
    static Table Encode(const std::map<std::int32_t, float>& dict);
    static Table Encode(const std::map<std::string, std::int32_t>& dict);
    static List Encode(const std::set<std::int32_t>& set);
    static List Encode(const std::vector<std::int32_t>& list);
    // An absent text becomes JSON null.
    static List Encode(const std::vector<std::optional<std::string>>& list);

    // The same encodings written straight into saved text (the members in the order a table holds them).
    static void Write(JsonWriter& out, const std::map<std::int32_t, std::int32_t>& dict);
    static void Write(JsonWriter& out, const std::map<std::int32_t, float>& dict);
    static void Write(JsonWriter& out, const std::map<std::string, std::int32_t>& dict);
    static void Write(JsonWriter& out, const std::set<std::int32_t>& set);
    static void Write(JsonWriter& out, const std::vector<std::int32_t>& list);

    // An absent encoded value (nullptr, as Find gives for a missing key) or one of the wrong kind
    // leaves the target unchanged.
    static void Decode(const Table* table, std::map<std::int32_t, std::int32_t>& dict);
    static void Decode(const Table* table, std::map<std::int32_t, float>& dict);
    static void Decode(const Table* table, std::map<std::string, std::int32_t>& dict);
    static void Decode(const List* array, std::set<std::int32_t>& set);
    static void Decode(const List* array, std::vector<std::int32_t>& list);
    static void Decode(const List* array, std::vector<std::optional<std::string>>& list);
};

} // namespace Velmora::Base
