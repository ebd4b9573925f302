/*
 * Loads and packs one event record by key.
 */
#include "Code/Event/EventData.h"

#include "Code/Data/DataTool.h"

using Velmora::Base::Table;
using Velmora::Base::Value;

void EventData::Init(const Value& table)
{
    if (!table.is_object()) return;
    // Read first, so a null name raises before args is touched.
    DataTool::Parse(&table, "name", name);
    if (const Value* saved = Velmora::Base::Find(table, "args")) args = saved->is_object() ? *saved : Value();
}

Table EventData::Pack() const { return Table{{"name", name}, {"args", args}}; }
