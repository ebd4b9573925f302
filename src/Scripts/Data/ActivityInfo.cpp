/*
 * Keeps one state per activity and the sponsor flag of a month, and moves both on with the clock.
 * Each day the running activities lose a day and those that end are announced; each month the
 * sponsor becomes available again.
 */
#include "Scripts/Data/ActivityInfo.h"

#include <vector>

#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Data {

bool ActivityInfo::CanSponsor() const
{
    // The flag counts only together with its month: one stored for month 3 no longer blocks in
    // month 4, even if MonthHandle has not run yet.
    return !(_sponsor_month == School().TimeManager().CurrentMonth() && _sponsor_flag);
}

bool ActivityInfo::IsActiving() const
{
    for (const auto& [id, state] : _active_dict)
        if (state > 0) return true;
    return false;
}

std::int32_t ActivityInfo::GetActive(std::int32_t id) const
{
    auto it = _active_dict.find(id);
    return it != _active_dict.end() ? it->second : ActivityHold::NHold;
}

void ActivityInfo::Dayhandle()
{
    // Collected first: a listener of OnActiveOver may set states of its own.
    std::vector<std::int32_t> running;
    for (const auto& [id, state] : _active_dict)
        if (state > 0) running.push_back(id);
    for (const std::int32_t id : running) {
        std::int32_t& state = _active_dict[id];
        // A state of 3 becomes 2 and runs on, while 1 becomes 0 and ends. The end state is stored
        // before the event, so listeners find the activity over and a new state they set for it is
        // kept.
        if (--state > 0) continue;
        state = ActivityHold::NHold;
        DoChangeEvent(OnActiveOver, id);
    }
    // Raised once after all the states have moved, and not at all on a day with nothing running.
    if (!running.empty()) DoRefreshEvent(OnDataRefresh);
}

void ActivityInfo::MonthHandle()
{
    _sponsor_month = School().TimeManager().CurrentMonth();
    _sponsor_flag = false;
}

void ActivityInfo::Reset()
{
    _sponsor_month = -1;
    _sponsor_flag = false;
    _active_dict.clear();
}

void ActivityInfo::Init()
{
    Reset();
    _sponsor_month = School().TimeManager().CurrentMonth();
}

void ActivityInfo::Init(const Base::Table* table)
{
    Reset();
    if (table == nullptr) return;
    SavedForm::Load(*table, "sponsor", _sponsor_flag);
    // Reset left -1 here, which is how a save without this key is recognised below.
    SavedForm::Load(*table, "sponsorm", _sponsor_month);
    // A flag without its month belongs to the month the save was made in.
    if (_sponsor_month < 0) _sponsor_month = School().TimeManager().CurrentMonth();
    Base::HashCodeTool::Decode(SavedForm::SubTable(*table, "active"), _active_dict);
}

void ActivityInfo::Pack(Base::JsonWriter& out) const
{
    out.OpenObject();
    out.Key("active");
    Base::HashCodeTool::Write(out, _active_dict);
    out.Member("sponsor", _sponsor_flag);
    out.Member("sponsorm", _sponsor_month);
    out.CloseObject();
}

} // namespace Velmora::Data
