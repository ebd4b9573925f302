/*
 * Keeps the school's facility items by kind and number, moves them day by day through building,
 * service, ageing, renewal and upgrade, and works out what they hold, cost and contribute. The
 * change methods only set a state and a number of days; the daily hook then counts those days down
 * and applies the result on the last one. Counts, capacities, score, prestige and effects are not
 * stored but recomputed from the items and the configuration tables on each call. An item under
 * construction occupies land and counts towards capacity, yet gives no score, prestige, upkeep or
 * effect until it is finished. Item numbers come from one counter shared by all kinds, which
 * loading keeps at or above every stored number.
 */
#include "Scripts/Data/HardwareInfo.h"

#include <algorithm>
#include <limits>

#include "Scripts/Base/SafeMath.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"

namespace Velmora::Data {

using Base::WrapAdd;
using Base::WrapMul;
using Base::WrapSub;

namespace {

// Null when either the kind or the level is absent, so this is the lookup for items whose saved
// kind or level may have left the tables.
const Conf::HardwareLevel* FindLevel(std::int32_t kind, std::int32_t level)
{
    const auto* row = Conf().HardwareKinds.find(kind);
    return row != nullptr ? (*row)->GetLevel(level) : nullptr;
}

// Dereferences both lookups without a check, so the kind and level have to be in the tables. Use
// FindLevel where that is not certain.
const Conf::HardwareLevel& GetLevel(std::int32_t kind, std::int32_t level)
{
    return *Conf().HardwareKinds.Get(kind)->HardwareLevels.Get(level);
}

// Ageing, renewing and upgrading items all count as built; only the first construction is
// excluded.
bool Built(const HardwareData& item) { return item.State() != HardwareState::Build; }

} // namespace

// --- HardwareData ---

HardwareData::HardwareData(SchoolInfo& school, std::int32_t ident, std::int32_t kind, std::int32_t level,
                           HardwareState state, std::int32_t days)
    : CommonInfo(school, false), _ident(ident), _kind(kind), _level(level), _days(days),
      _year(school.TimeManager().CurrentYear()), _state(state)
{}

const Conf::HardwareLevel* HardwareData::LevelRow() const { return FindLevel(_kind, _level); }

// Advances the item by one day and returns whether anything changed, a mere tick of the countdown
// included. With 3 days set, the first two calls only count down and the third applies the outcome
// of the state.
bool HardwareData::RefreshDay()
{
    const std::int32_t year = School().TimeManager().CurrentYear();
    if (_state == HardwareState::Normal) {
        // An item of a kind or level the tables no longer hold has no service life to run out.
        const Conf::HardwareLevel* row = LevelRow();
        // Service life is counted in calendar years: with a start year of 5 and keep_year 10, the
        // item ages on the first daily step of year 15. Returning here leaves the countdown
        // untouched for that day.
        if (row != nullptr && WrapSub(year, _year) >= row->keep_year) {
            _state = HardwareState::Aging;
            return true;
        }
    }
    if (_days <= 0) return false;
    if (--_days > 0) return true;
    switch (_state) {
    // The service life restarts in the year the renewal finishes, not the year it was ordered.
    case HardwareState::Renew:
        _state = HardwareState::Normal;
        _year = year;
        break;
    // The level rises only now, so the item serves, costs and scores at its old level while the
    // work runs. The start year stays, so an upgrade does not prolong the service life.
    case HardwareState::Upgrade:
        _state = HardwareState::Normal;
        _level = WrapAdd(_level, 1);
        break;
    case HardwareState::Build: _state = HardwareState::Normal; break;
    default: break;
    }
    return true;
}

// Looks only at whether the tables hold the next level; the item's state is tested by the upgrade
// methods.
bool HardwareData::CanUpgrade() const { return FindLevel(_kind, WrapAdd(_level, 1)) != nullptr; }

// A null table leaves the constructor's values in place. A saved item without a year starts its
// service life in the current year.
void HardwareData::Init(const Base::Table* table)
{
    if (table == nullptr) return;
    using SavedForm::Load;
    Load(*table, "days", _days);
    Load(*table, "kind", _kind);
    Load(*table, "ident", _ident);
    Load(*table, "level", _level);
    // Any other state stays as saved: no step moves it, and its days count down to 0.
    std::int32_t state = static_cast<std::int32_t>(_state);
    Load(*table, "state", state);
    _state = static_cast<HardwareState>(state);
    // A kind or level the tables lack is taken as saved: whatever reads the item's row passes over
    // one that is missing.
    if (Base::Find(*table, "year") != nullptr) Load(*table, "year", _year);
    else _year = School().TimeManager().CurrentYear();
}

// The keys have to match those that Init reads, or a saved value would be lost on loading.
void HardwareData::Pack(Base::JsonWriter& out) const
{
    out.OpenObject();
    out.Member("days", _days);
    out.Member("ident", _ident);
    out.Member("kind", _kind);
    out.Member("level", _level);
    out.Member("state", static_cast<std::int32_t>(_state));
    out.Member("year", _year);
    out.CloseObject();
}

// --- HardwareInfo: counts ---

const HardwareInfo::ItemMap* HardwareInfo::Items(std::int32_t kind) const
{
    auto it = _hardware_dict.find(kind);
    return it != _hardware_dict.end() ? &it->second : nullptr;
}

// Visits items by kind and then by number, which also fixes the order in which Pack writes them.
template <typename Fn>
void HardwareInfo::ForItems(Fn fn) const
{
    for (const auto& [kind, items] : _hardware_dict)
        for (const auto& [ident, item] : items) fn(*item);
}

std::int32_t HardwareInfo::GetTotalCount() const
{
    std::int32_t total = 0;
    ForItems([&](const HardwareData& item) { total += Built(item) ? 1 : 0; });
    return total;
}

std::int32_t HardwareInfo::GetAgingCount() const
{
    std::int32_t total = 0;
    ForItems([&](const HardwareData& item) { total += item.State() == HardwareState::Aging ? 1 : 0; });
    return total;
}

// With flag set, items under construction are counted too; without it, only built ones.
std::int32_t HardwareInfo::GetHardHareCount(std::int32_t kind, bool flag) const
{
    const ItemMap* items = Items(kind);
    if (items == nullptr) return 0;
    return static_cast<std::int32_t>(
        std::count_if(items->begin(), items->end(), [&](const auto& entry) { return flag || Built(*entry.second); }));
}

std::int32_t HardwareInfo::GetHardHareCount(std::int32_t kind, std::int32_t level, bool flag) const
{
    const ItemMap* items = Items(kind);
    if (items == nullptr) return 0;
    return static_cast<std::int32_t>(std::count_if(items->begin(), items->end(), [&](const auto& entry) {
        return entry.second->Level() == level && (flag || Built(*entry.second));
    }));
}

// Matches the state exactly, so this overload can also count the items under construction.
std::int32_t HardwareInfo::GetHardHareCount(std::int32_t kind, std::int32_t level, HardwareState state) const
{
    const ItemMap* items = Items(kind);
    if (items == nullptr) return 0;
    return static_cast<std::int32_t>(std::count_if(items->begin(), items->end(), [&](const auto& entry) {
        return entry.second->Level() == level && entry.second->State() == state;
    }));
}

HardwareData* HardwareInfo::GetHardware(std::int32_t kind, std::int32_t ident)
{
    // The cast only restores write access to an item of this non-const object, so the lookup
    // exists once.
    return const_cast<HardwareData*>(static_cast<const HardwareInfo&>(*this).GetHardware(kind, ident));
}

const HardwareData* HardwareInfo::GetHardware(std::int32_t kind, std::int32_t ident) const
{
    const ItemMap* items = Items(kind);
    if (items == nullptr) return nullptr;
    auto it = items->find(ident);
    return it != items->end() ? it->second.get() : nullptr;
}

bool HardwareInfo::HaveAging() const { return GetAgingCount() > 0; }

bool HardwareInfo::HaveAging(std::int32_t kind) const
{
    const ItemMap* items = Items(kind);
    if (items == nullptr) return false;
    return std::any_of(items->begin(), items->end(),
                       [](const auto& entry) { return entry.second->State() == HardwareState::Aging; });
}

// Land is taken from the start of construction: a kind of area 20 with two built items and one in
// construction uses 60. Items of a kind missing from the tables add nothing.
std::int32_t HardwareInfo::GetUseArea() const
{
    std::int32_t total = 0;
    for (const auto& [key, kind] : Conf().HardwareKinds)
        total = WrapAdd(total, WrapMul(kind->area, GetHardHareCount(kind->kind, true)));
    return total;
}

// Upkeep is charged per built item at its current level, whether it is ageing or being worked on.
std::int32_t HardwareInfo::GetKeepFee() const
{
    std::int32_t total = 0;
    ForItems([&](const HardwareData& item) {
        const Conf::HardwareLevel* row = item.LevelRow();
        if (Built(item) && row != nullptr) total = WrapAdd(total, row->keep_cost);
    });
    return total;
}

// Walks the table levels rather than the items, multiplying each level's points by its built
// items: three items at 5 points add 15. Items whose kind or level is not in the tables therefore
// drop out.
std::int32_t HardwareInfo::LevelSum(bool prestige) const
{
    std::int32_t total = 0;
    for (const auto& [key, kind] : Conf().HardwareKinds)
        for (const auto& [level, row] : kind->HardwareLevels)
            total = WrapAdd(total,
                            WrapMul(GetHardHareCount(kind->kind, level, false), prestige ? row->prestige : row->score));
    return total;
}

std::int32_t HardwareInfo::CalcScore() const { return LevelSum(false); }

std::int32_t HardwareInfo::CalcPrestige() const
{
    // Only prestige is capped by the table; the score is returned as summed.
    return std::min(LevelSum(true), Conf().PrestigeRadio2s.Get(PrestigeType::Hardware)->max);
}

// --- HardwareInfo: capacity and effects ---

bool HardwareInfo::Limits(const Conf::HardwareKind& kind)
{
    // A negative capacity serves without limit; a capacity of 0 holds nobody.
    return kind.must != 0 && kind.capacity >= 0;
}

// Three matching items with a capacity of 50 give 150 places. The building flag decides whether
// unfinished items are among them.
std::int32_t HardwareInfo::Places(const Conf::HardwareKind& kind, std::int32_t level, bool building) const
{
    return WrapMul(kind.capacity, GetHardHareCount(kind.kind, level, building));
}

// Includes items under construction, unlike the places that ForShares hands out.
std::int32_t HardwareInfo::CapacityOf(const Conf::HardwareKind& kind) const
{
    std::int32_t total = 0;
    for (const auto& [level, row] : kind.HardwareLevels) total = WrapAdd(total, Places(kind, level, true));
    return total;
}

// The scarcest kind sets the limit: capacities of 120, 80 and 200 give 80. A limiting kind without
// items gives 0, while -1 means that no kind limits the students.
std::int32_t HardwareInfo::StudentCapacity() const
{
    const std::int32_t teacher_kind = Conf().SchoolParam("TeacherHardware");
    std::int32_t result = -1;
    for (const auto& [key, kind] : Conf().HardwareKinds) {
        if (!Limits(*kind) || kind->kind == teacher_kind) continue;
        const std::int32_t cap = CapacityOf(*kind);
        // The -1 test lets the first limiting kind set the result, since no ordinary capacity is
        // below -1.
        if (result == -1 || cap < result) result = cap;
    }
    return result;
}

// Returns -1 for no limit, which differs from 0, the result when the kind does limit but the
// school has none of it.
std::int32_t HardwareInfo::TeacherCapacity() const
{
    const auto* kind = Conf().HardwareKinds.find(Conf().SchoolParam("TeacherHardware"));
    return kind != nullptr && Limits(**kind) ? CapacityOf(**kind) : -1;
}

template <typename Fn>
void HardwareInfo::ForShares(std::int32_t people, Fn fn) const
{
    const float all = static_cast<float>(people);
    for (const auto& [key, kind] : Conf().HardwareKinds) {
        // The best level first; people beyond the kind's total capacity get nothing from it.
        std::int32_t rest = people;
        // For 100 people, with 40 places at the top level and 80 at the one below, the top level
        // gets a share of 40 in 100 and the lower one the remaining 60 in 100. Levels further down
        // are not visited.
        for (auto it = kind->Levels.rbegin(); it != kind->Levels.rend(); ++it) {
            const Conf::HardwareLevel& row = *kind->HardwareLevels.Get(*it);
            // Nobody to share it among, or a kind of no places per item (0 included, unlike the
            // capacity counts): its last listed level counts in full, owned or not.
            if (people == 0 || kind->capacity <= 0) {
                fn(row, EffectShare{});
                break;
            }
            // Only built items serve people here, so effects do not start before construction
            // ends.
            const std::int32_t served = Places(*kind, *it, false);
            if (served >= rest) {
                fn(row, EffectShare{false, rest, all});
                break;
            }
            fn(row, EffectShare{false, served, all});
            rest -= served;
        }
    }
}

std::int32_t HardwareInfo::People(std::int32_t id) const
{
    return id == Conf::EffectType::TeachGrow0R ? School().TeacherInfo().TotalCount()
                                               : School().StudentInfo().TotalCount1();
}

// Sums one effect over the shares of all kinds, with the group of people chosen by the effect id.
float HardwareInfo::GetEffect(std::int32_t id) const
{
    float sum = 0.0f;
    ForShares(People(id),
              [&](const Conf::EffectObject& row, EffectShare share) { sum = sum + share(row.GetEffect(id)); });
    return sum;
}

// Gathers all effects in two passes, because a level's share depends on how many people it serves
// and the two groups differ in size.
void HardwareInfo::CollectEffects(EffectSums& sums) const
{
    // The teaching-growth rate serves the teachers, every other effect the students.
    const std::int32_t students = People(0);
    const std::int32_t teachers = People(Conf::EffectType::TeachGrow0R);
    ForShares(students, [&](const Conf::EffectObject& row, EffectShare share) {
        sums.AddRow(row, [share](std::int32_t id, float value) {
            // Zeroed in the student pass, as the teacher pass below adds this effect with its own
            // share.
            return id == Conf::EffectType::TeachGrow0R ? 0.0f : share(value);
        });
    });
    ForShares(teachers, [&](const Conf::EffectObject& row, EffectShare share) {
        if (const float* value = row.effects.find(Conf::EffectType::TeachGrow0R))
            sums.Add(Conf::EffectType::TeachGrow0R, share(*value));
    });
}

// --- HardwareInfo: changes ---

HardwareData& HardwareInfo::Store(std::unique_ptr<HardwareData> item)
{
    // The kind and number must be read before the move empties the pointer. An item already in the
    // slot is destroyed, so pointers to it become invalid.
    auto& slot = _hardware_dict[item->Kind()][item->Ident()];
    slot = std::move(item);
    return *slot;
}

std::int32_t HardwareInfo::FreeIdents() const
{
    // The saturating subtraction matters for a negative counter, where the plain difference would
    // exceed the integer range.
    return Base::SatSub(std::numeric_limits<std::int32_t>::max(), _build_ident);
}

std::int32_t HardwareInfo::Room() const
{
    std::int64_t items = 0;
    for (const auto& [kind, kind_items] : _hardware_dict) items += static_cast<std::int64_t>(kind_items.size());
    return SavedForm::RoomLeft(items, kMaxItems);
}

// The item starts in the Build state and adds no prestige yet, so none is recalculated here;
// Dayhandle does that as the days pass.
bool HardwareInfo::BuildHardware(std::int32_t kind, std::int32_t level)
{
    // A counter at its top would wrap to a number below 1.
    if (FreeIdents() == 0) return false;
    const std::int32_t days = GetLevel(kind, level).build_day;
    ++_build_ident;
    Store(std::make_unique<HardwareData>(School(), _build_ident, kind, level, HardwareState::Build, days));
    return true;
}

bool HardwareInfo::DestroyHardware(std::int32_t kind, std::int32_t ident)
{
    auto it = _hardware_dict.find(kind);
    if (it == _hardware_dict.end() || it->second.erase(ident) == 0) return false;
    // Recalculated after the erase, so that the removed item no longer counts.
    School().CalcPrestige();
    return true;
}

// Accepts only items in normal service, which keeps a running countdown from being overwritten and
// makes an ageing item wait for its renewal. Whether a next level exists is for CanUpgrade to
// answer and is not asked here.
bool HardwareInfo::UpgradeHardware(std::int32_t kind, std::int32_t ident)
{
    HardwareData* item = GetHardware(kind, ident);
    if (item == nullptr || item->State() != HardwareState::Normal) return false;
    const Conf::HardwareLevel* row = item->LevelRow();
    if (row == nullptr) return false;
    item->SetState(HardwareState::Upgrade);
    item->SetDays(row->upgrade_day);
    return true;
}

// Starts the upgrade for each normal item of the level and passes over the rest. True means the
// kind has an entry, not that an item was changed.
bool HardwareInfo::UpgradeHardwares(std::int32_t kind, std::int32_t level)
{
    auto it = _hardware_dict.find(kind);
    if (it == _hardware_dict.end()) return false;
    const std::int32_t days = GetLevel(kind, level).upgrade_day;
    for (auto& [ident, item] : it->second) {
        if (item->Level() != level || item->State() != HardwareState::Normal) continue;
        item->SetState(HardwareState::Upgrade);
        item->SetDays(days);
    }
    return true;
}

// The counterpart for ageing items: level and start year stay as they are until the countdown ends
// in RefreshDay.
bool HardwareInfo::RenewHardware(std::int32_t kind, std::int32_t ident)
{
    HardwareData* item = GetHardware(kind, ident);
    if (item == nullptr || item->State() != HardwareState::Aging) return false;
    const Conf::HardwareLevel* row = item->LevelRow();
    if (row == nullptr) return false;
    item->SetState(HardwareState::Renew);
    item->SetDays(row->renew_day);
    return true;
}

// --- HardwareInfo: hooks ---

void HardwareInfo::Dayhandle()
{
    bool changed = false;
    // RefreshDay has to stand first in the condition; after the first change, the reverse order
    // would skip the call and leave the remaining items a day behind.
    for (auto& [kind, items] : _hardware_dict)
        for (auto& [ident, item] : items) changed = item->RefreshDay() || changed;
    if (!changed) return;
    DoRefreshEvent(OnDataRefresh);
    School().CalcPrestige();
}

// Sends one warning per kind that is too small, and a single one for ageing however many items are
// affected.
void HardwareInfo::MonthHandle()
{
    const std::int32_t expect = School().StudentInfo().ExpectCount();
    const std::int32_t teachers = School().TeacherInfo().TotalCount();
    const std::int32_t teacher_kind = Conf().SchoolParam("TeacherHardware");
    for (const auto& [key, kind] : Conf().HardwareKinds) {
        if (!Limits(*kind)) continue;
        // The teachers' kind is measured against the teachers, every other limiting kind against
        // the expected students.
        const std::int32_t need = kind->kind == teacher_kind ? teachers : expect;
        // Capacity under construction counts, so a shortage that is already being built for gives
        // no warning, nor does an exact fit.
        if (CapacityOf(*kind) < need)
            DoPromptEvent(OnHardwarePrompt, Base::Format(Conf().PromptKey("HardwareWarn1"), {kind->name}));
    }
    if (HaveAging()) DoPromptEvent(OnHardwarePrompt, Base::Format(Conf().PromptKey("HardwareWarn2"), {}));
}

// --- HardwareInfo: lifecycle and saved form ---

void HardwareInfo::Reset()
{
    // Builds raise the counter before using it, so the first item after a reset gets number 1.
    _build_ident = 0;
    _hardware_dict.clear();
}

// Creates the starting items from the table, numbering them in sequence across all rows; a row
// with a count of 0 adds none.
void HardwareInfo::Init()
{
    Reset();
    for (const auto& row : Conf().HardwareInits) {
        for (std::int32_t i = 0; i < row->count; ++i) {
            _build_ident = WrapAdd(_build_ident, 1);
            Store(std::make_unique<HardwareData>(School(), _build_ident, row->kind, row->level));
        }
    }
}

// Clears first, so a null table or one without a hardware list leaves no items. An element that is
// not an object still becomes an item, with the constructor's values.
void HardwareInfo::Init(const Base::Table* table)
{
    Reset();
    if (table == nullptr) return;
    SavedForm::Load(*table, "ident", _build_ident);
    const Base::List* items = SavedForm::SubList(*table, "hardware");
    if (items == nullptr) return;
    for (const Base::Value& element : *items) {
        auto item = std::make_unique<HardwareData>(School());
        item->Init(element.is_object() ? &element : nullptr);
        // A later item of the same kind and number replaces the earlier one; the counter never
        // gives a build a number in use, which would replace that item.
        _build_ident = std::max(_build_ident, item->Ident());
        Store(std::move(item));
    }
}

// Items go out as one flat list, each carrying its own kind and number, from which loading
// rebuilds the grouping.
void HardwareInfo::Pack(Base::JsonWriter& out) const
{
    out.OpenObject();
    out.Key("hardware");
    out.OpenList();
    ForItems([&](const HardwareData& item) { item.Pack(out); });
    out.CloseList();
    out.Member("ident", _build_ident);
    out.CloseObject();
}

} // namespace Velmora::Data
