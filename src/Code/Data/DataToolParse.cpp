/*
 * Reads one scalar from an untyped table by way of its text. EntryOf fetches the text, Convert
 * turns it into the target type, and InPlace stores the result only when the entry exists. The
 * overloads with a default write that default first and then take the same in-place path, so a
 * present entry is treated alike in both families.
 */
#include "Code/Data/DataTool.h"

namespace {

using Velmora::Base::Table;
using Velmora::Base::Value;

// The entry's text, or nothing when there is no entry. A null entry raises: it has no text.
std::optional<std::string> EntryOf(const Table* table, std::string_view key)
{
    // A null table counts as a missing entry, so callers need no check of their own.
    const Value* entry = table ? Velmora::Base::Find(*table, key) : nullptr;
    if (!entry) return std::nullopt;
    auto text = DataTool::EntryText(*entry);
    if (!text) throw Velmora::Base::ValueError("DataTool: entry \"" + std::string(key) + "\" is null");
    return text;
}

// A present entry that does not parse gives the type's zero.
bool Convert(const std::string& t, bool*) { return Velmora::Base::ParseBool(t).value_or(false); }
std::int32_t Convert(const std::string& t, std::int32_t*) { return Velmora::Base::ParseInt32(t).value_or(0); }
std::int64_t Convert(const std::string& t, std::int64_t*) { return Velmora::Base::ParseInt64(t).value_or(0); }
float Convert(const std::string& t, float*) { return Velmora::Base::ParseFloat(t).value_or(0.0f); }
double Convert(const std::string& t, double*) { return Velmora::Base::ParseDouble(t).value_or(0.0); }
// Text is taken as it stands, so a string target has no failing case.
std::string Convert(const std::string& t, std::string*) { return t; }

template <typename T>
void InPlace(const Table* table, std::string_view key, T& value)
{
    // The null pointer is never read: its type picks the Convert overload, because overloads
    // cannot differ by return type alone.
    if (auto text = EntryOf(table, key)) value = Convert(*text, static_cast<T*>(nullptr));
}

template <typename T, typename Init>
void WithDefault(const Table* table, std::string_view key, T& value, const Init& init)
{
    // The default goes in before the lookup, so when a null entry raises, value already holds
    // init. With init 5, a missing key leaves 5, while text that does not parse ends as 0.
    value = T(init);
    InPlace(table, key, value);
}

} // namespace

void DataTool::Parse(const Table* table, std::string_view key, bool& value, bool init)
{
    WithDefault(table, key, value, init);
}
void DataTool::Parse(const Table* table, std::string_view key, std::int32_t& value, std::int32_t init)
{
    WithDefault(table, key, value, init);
}
void DataTool::Parse(const Table* table, std::string_view key, std::int64_t& value, std::int64_t init)
{
    WithDefault(table, key, value, init);
}
void DataTool::Parse(const Table* table, std::string_view key, float& value, float init)
{
    WithDefault(table, key, value, init);
}
void DataTool::Parse(const Table* table, std::string_view key, double& value, double init)
{
    WithDefault(table, key, value, init);
}
void DataTool::Parse(const Table* table, std::string_view key, std::string& value, std::string_view init)
{
    WithDefault(table, key, value, init);
}

// Being non-templates, these win over the header's collection template on an equal match, so a
// scalar never reaches Fill.
void DataTool::Parse(const Table* table, std::string_view key, bool& value) { InPlace(table, key, value); }
void DataTool::Parse(const Table* table, std::string_view key, std::int32_t& value) { InPlace(table, key, value); }
void DataTool::Parse(const Table* table, std::string_view key, std::int64_t& value) { InPlace(table, key, value); }
void DataTool::Parse(const Table* table, std::string_view key, float& value) { InPlace(table, key, value); }
void DataTool::Parse(const Table* table, std::string_view key, double& value) { InPlace(table, key, value); }
void DataTool::Parse(const Table* table, std::string_view key, std::string& value) { InPlace(table, key, value); }
