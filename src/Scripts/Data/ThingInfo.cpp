/*
 * Counts incident records down day by day and moves them to and from the save. Loading resets
 * first, so null input leaves defaults, and Pack writes the same keys that Init reads.
 */
#include "Scripts/Data/ThingInfo.h"

#include <utility>

#include "Scripts/Data/SavedForm.h"

namespace Velmora::Data {

// --- ThingData ---

void ThingData::SetArgs(Base::Table args)
{
    // The rest of the game expects a table here; anything else stands for no arguments.
    _args = args.is_object() ? std::move(args) : Base::Table::object();
}

bool ThingData::RefreshDay()
{
    // The due day returns before the keep countdown, so the arguments survive for the caller: with
    // both counters at 1, this call returns true and the next one clears them.
    if (_result_day >= 1 && --_result_day == 0) return true;
    if (_keep_day >= 1) --_keep_day;
    // A pending result does not hold the arguments; with keep_day 0 and result_day 2 they are
    // dropped today.
    if (_keep_day == 0) _args = Base::Table::object();
    return false;
}

void ThingData::Reset()
{
    // The id is left alone, so a reset record still matches its map key.
    _keep_day = 0;
    _result_day = 0;
    _args = Base::Table::object();
}

void ThingData::Init(const Base::Table* table)
{
    Reset();
    if (table == nullptr) return;
    SavedForm::Load(*table, "id", _id);
    SavedForm::Load(*table, "keep_day", _keep_day);
    SavedForm::Load(*table, "result_day", _result_day);
    if (const Base::Table* args = SavedForm::SubTable(*table, "args")) _args = *args;
}

void ThingData::Pack(Base::JsonWriter& out) const
{
    out.OpenObject();
    out.Key("args");
    out.Json(_args);
    out.Member("id", _id);
    out.Member("keep_day", _keep_day);
    out.Member("result_day", _result_day);
    out.CloseObject();
}

// --- ThingInfo ---

ThingData& ThingInfo::GetThing(std::int32_t id) { return _thing_dict.try_emplace(id, id).first->second; }

void ThingInfo::Init(const Base::Table* table)
{
    Reset();
    if (table == nullptr) return;
    // A value that is not a list is never written; it loads as no incidents.
    const Base::List* things = SavedForm::SubList(*table, "thing");
    if (things == nullptr) return;
    for (const Base::Value& element : *things) {
        ThingData thing;
        thing.Init(element.is_object() ? &element : nullptr);
        // A repeated id overwrites the earlier record; a non-table element lands under id 0.
        _thing_dict.insert_or_assign(thing.ID(), std::move(thing));
    }
}

void ThingInfo::Pack(Base::JsonWriter& out) const
{
    out.OpenObject();
    out.Key("thing");
    out.OpenList();
    for (const auto& [id, thing] : _thing_dict) thing.Pack(out);
    out.CloseList();
    out.CloseObject();
}

} // namespace Velmora::Data
