#pragma once
// Reading the cells of one configuration row. Every reader names its key, and a failure raises
// ConfError carrying that key; the loader adds the resource and the row index.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Containers.h"

namespace Velmora::Conf::Cells {

using Base::Table;

// True when the row has the key at all, even with null.
bool Has(const Table& row, std::string_view key);

// Mandatory cells: a missing key or null fails.
int Int(const Table& row, std::string_view key);
float Float(const Table& row, std::string_view key);
std::string Text(const Table& row, std::string_view key);
std::vector<int> IntList(const Table& row, std::string_view key);

// Optional cells: absent takes the default; present with null still fails.
std::string TextOr(const Table& row, std::string_view key, std::string_view fallback);
std::optional<std::string> OptionalText(const Table& row, std::string_view key);
int IntOr(const Table& row, std::string_view key, int fallback);

// A map from two arrays of the row: keys from keysKey, values from valuesKey at the same index.
// The value array decides the count; a shorter key array fails; a repeated key keeps the later.
// name is the map's own name for its lookups.
ConfMap<int, int> PairedInts(const Table& row, std::string_view keysKey, std::string_view valuesKey, std::string name);
ConfMap<int, float> PairedFloats(const Table& row, std::string_view keysKey, std::string_view valuesKey,
                                 std::string name);

} // namespace Velmora::Conf::Cells
