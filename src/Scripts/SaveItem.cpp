#include "Scripts/SaveItem.h"

#include <utility>

#include "Scripts/Base/TableValue.h"

using namespace Velmora::Base;

namespace {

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

std::optional<SaveItem> SaveItem::Parse(std::string_view json)
{
    const Value table = ParseJson(json);
    if (!table.is_object()) return std::nullopt;
    return SaveItem(ValueToInt32(Member(table, "ident")), ValueToInt32(Member(table, "year")),
                    ValueToInt32(Member(table, "month")), ValueToInt32(Member(table, "day")),
                    ValueToText(Member(table, "name")));
}
