/*
 * Keeps the founded clubs as the keys of a map and sums the effects of their table rows. GetEffect
 * and CollectEffects both go through ForRows, which skips an id without a row; such a club adds
 * nothing but stays in the map and is saved again.
 */
#include "Scripts/Data/CorporInfo.h"

#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SavedForm.h"

namespace Velmora::Data {

template <typename Fn>
void CorporInfo::ForRows(Fn fn) const
{
    const auto& rows = Conf::ConfManager::Instance().SchoolCorpors;
    for (const auto& [club, zero] : _corpor_dict)
        if (const auto* row = rows.find(club)) fn(**row);
}

float CorporInfo::GetEffect(std::int32_t id) const
{
    float sum = 0.0f;
    ForRows([&](const Conf::EffectObject& row) { sum = sum + row.GetEffect(id); });
    return sum;
}

void CorporInfo::CollectEffects(EffectSums& sums) const
{
    // Values pass through unscaled, because a club counts once, unlike a subject with its lessons.
    ForRows([&](const Conf::EffectObject& row) { sums.AddRow(row, [](std::int32_t, float v) { return v; }); });
}

void CorporInfo::Init(const Base::Table* table)
{
    Reset();
    if (table == nullptr) return;
    Base::HashCodeTool::Decode(SavedForm::SubTable(*table, "corpor"), _corpor_dict);
}

void CorporInfo::Pack(Base::JsonWriter& out) const
{
    out.OpenObject();
    out.Key("corpor");
    Base::HashCodeTool::Write(out, _corpor_dict);
    out.CloseObject();
}

} // namespace Velmora::Data
