/*
 * Keeps the policies in force as a map from id to days left and sums the effects of their
 * configured rows. SetPolicy and DelPolicy swap a chosen policy with the hidden default of its
 * kind, while Dayhandle only removes what has run out. GetEffect and CollectEffects share the
 * class filter in ForRows, which needs a row for each id in the map, so loading drops ids without
 * one.
 */
#include "Scripts/Data/PolicyInfo.h"

#include <vector>

#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SavedForm.h"

namespace Velmora::Data {

namespace {

// Splits an id into class and number: 20003 / 10000 is 2, so it acts on class 2 alone, while 9999
// acts on every class.
constexpr std::int32_t kGradeScope = 10000;

} // namespace

std::int32_t PolicyInfo::GetPolicy(std::int32_t id) const
{
    auto it = _policy_dict.find(id);
    return it != _policy_dict.end() ? it->second : 0;
}

const Conf::SchoolPolicy* PolicyInfo::GetUnShow(std::int32_t id) const
{
    // The search skips id itself, so putting a hidden default in force does not make SetPolicy
    // erase the entry it has just stored.
    const std::int32_t kind = Conf().SchoolPolicy2s.Get(id)->kind;
    for (const auto& [key, row] : Conf().SchoolPolicy2s)
        if (row->kind == kind && row->id != id && row->show == 0) return row.get();
    return nullptr;
}

void PolicyInfo::SetPolicy(std::int32_t id, std::int32_t day)
{
    _policy_dict[id] = day;
    if (const Conf::SchoolPolicy* hidden = GetUnShow(id)) _policy_dict.erase(hidden->id);
}

void PolicyInfo::DelPolicy(std::int32_t id)
{
    _policy_dict.erase(id);
    // The default returns with the days of its row, not with what it had left when it was
    // replaced.
    if (const Conf::SchoolPolicy* hidden = GetUnShow(id)) _policy_dict[hidden->id] = hidden->day;
}

template <typename Fn>
void PolicyInfo::ForRows(std::int32_t grade, Fn fn) const
{
    for (const auto& [policy, days] : _policy_dict)
        if (policy < kGradeScope || policy / kGradeScope == grade) fn(*Conf().SchoolPolicy2s.Get(policy));
}

float PolicyInfo::GetEffect(std::int32_t grade, std::int32_t id) const
{
    float sum = 0.0f;
    ForRows(grade, [&](const Conf::EffectObject& row) { sum = sum + row.GetEffect(id); });
    return sum;
}

void PolicyInfo::CollectEffects(std::int32_t grade, EffectSums& sums) const
{
    ForRows(grade, [&](const Conf::EffectObject& row) { sums.AddRow(row, [](std::int32_t, float v) { return v; }); });
}

void PolicyInfo::Dayhandle()
{
    // Collected first: a listener of OnPolicyStop may change the policies.
    std::vector<std::int32_t> timed;
    // Entries at 0 or below are endless and must not be counted down.
    for (const auto& [id, days] : _policy_dict)
        if (days >= 1) timed.push_back(id);
    for (const std::int32_t id : timed) {
        auto it = _policy_dict.find(id);
        // Looked up again because a listener may have removed it. A count of 2 drops to 1 and
        // stays; a count of 1 reaches 0 and ends, erased before the event so that listeners
        // already find it gone.
        if (it == _policy_dict.end() || --it->second > 0) continue;
        _policy_dict.erase(it);
        DoChangeEvent(OnPolicyStop, id);
    }
    if (!timed.empty()) DoRefreshEvent(OnDataRefresh);
}

void PolicyInfo::Init()
{
    Reset();
    for (const auto& [key, row] : Conf().SchoolPolicy2s)
        if (row->show == 0) _policy_dict[row->id] = row->day;
}

void PolicyInfo::Init(const Base::Table* table)
{
    // Cleared before the null check, so a missing table leaves no policy at all, not even the
    // hidden defaults.
    Reset();
    if (table == nullptr) return;
    Base::HashCodeTool::Decode(SavedForm::SubTable(*table, "policy"), _policy_dict);
    // Policies the tables no longer hold have no effects to give.
    std::erase_if(_policy_dict, [](const auto& entry) { return !Conf().SchoolPolicy2s.contains(entry.first); });
}

void PolicyInfo::Pack(Base::JsonWriter& out) const
{
    out.OpenObject();
    out.Key("policy");
    Base::HashCodeTool::Write(out, _policy_dict);
    out.CloseObject();
}

} // namespace Velmora::Data
