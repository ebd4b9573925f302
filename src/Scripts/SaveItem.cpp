/*
 * Holds one slot's summary and converts it to JSON text and back. ToString and Parse use the same
 * five keys, so a key changed in one must change in the other. FitName measures the result of
 * ToString, not the bare name, because its limit covers the whole text with keys and escapes.
 */
#include "Scripts/SaveItem.h"

#include <utility>
#include <vector>

#include "Scripts/Base/TableValue.h"

using namespace Velmora::Base;

namespace {

// Throws instead of returning nothing, which Parse keeps for text that is not an object. The
// reference points into table and is valid only as long as table is.
const Value& Member(const Table& table, const char* key)
{
    const Value* value = Find(table, key);
    if (!value) throw ValueError(std::string("save summary lacks \"") + key + "\"");
    return *value;
}

} // namespace

SaveItem::SaveItem(std::int32_t ident, std::int32_t year, std::int32_t month, std::int32_t day, std::string name)
    : _ident(ident), _year(year), _month(month), _day(day), _name(std::move(name))
{}

void SaveItem::SetDate(std::int32_t year, std::int32_t month, std::int32_t day)
{
    _year = year;
    _month = month;
    _day = day;
}

std::string SaveItem::ToString() const
{
    Table table = Table::object();
    table["ident"] = _ident;
    table["year"] = _year;
    table["month"] = _month;
    table["day"] = _day;
    table["name"] = _name;
    return WriteJson(table);
}

// When even an empty name leaves the text above the limit, the name ends up empty and the text is
// still too long.
void SaveItem::FitName(std::size_t bytes)
{
    if (ToString().size() <= bytes) return;
    const std::string name = std::move(_name);
    // The ends a start may have: before each byte that does not continue a character. A longer
    // start never takes fewer bytes, so the longest that fits is found by halving.
    std::vector<std::size_t> ends;
    // UTF-8 continuation bytes have the form 10xxxxxx. A name of two three-byte characters gives
    // the single end 3; the full length 6 is left out, as it is known not to fit.
    for (std::size_t i = 1; i < name.size(); ++i)
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80) ends.push_back(i);
    std::size_t fits = 0;
    std::size_t lo = 0;
    std::size_t hi = ends.size();
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        _name = name.substr(0, ends[mid]);
        if (ToString().size() <= bytes) {
            fits = ends[mid];
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    // The last start tried may have been too long, so the best one found is set again.
    _name = name.substr(0, fits);
}

std::optional<SaveItem> SaveItem::Parse(std::string_view json)
{
    const Value table = ParseJson(json);
    if (!table.is_object()) return std::nullopt;
    return SaveItem(ValueToInt32(Member(table, "ident")), ValueToInt32(Member(table, "year")),
                    ValueToInt32(Member(table, "month")), ValueToInt32(Member(table, "day")),
                    ValueToText(Member(table, "name")));
}
