/*
 * Keeps a queued event's name and arguments and converts them to and from a table; Init reads the
 * two keys that Pack writes.
 */
#include "Scripts/Event/IEventManager.h"

namespace Velmora::Event {

EventInfo::EventInfo() : _args(Base::Table::object()) {}

std::int32_t EventInfo::GetInt(std::string_view key, std::int32_t def) const
{
    const Base::Value* value = Base::Find(_args, key);
    return value ? Base::ValueToInt32(*value) : def;
}

void EventInfo::Init(const Base::Table* table)
{
    // A null or non-object table changes nothing, and an absent key leaves its field as it was.
    if (!table || !table->is_object()) return;
    if (const Base::Value* name = Base::Find(*table, "name")) _name = Base::ValueToText(*name);
    if (const Base::Value* args = Base::Find(*table, "args")) _args = args->is_object() ? *args : Base::Table::object();
}

Base::Table EventInfo::Pack() const
{
    Base::Table table = Base::Table::object();
    table["name"] = _name;
    table["args"] = _args;
    return table;
}

} // namespace Velmora::Event
