#pragma once
// The school's buildings and equipment: every item by kind and identifier, the counter that names
// new items, and what the stock means for the rest of the game (used area, upkeep, score, prestige,
// the capacity of the required kinds and the per-person effects). Also the item record.
#include <cstdint>
#include <map>
#include <memory>

#include "Scripts/Data/CommonInfo.h"
#include "Scripts/Data/EffectSums.h"

namespace Velmora::Conf {
class HardwareKind;
class HardwareLevel;
} // namespace Velmora::Conf

namespace Velmora::Data {

enum class HardwareState : std::int32_t { Normal = 1, Build = 2, Upgrade = 3, Aging = 4, Renew = 5 };

// One building or piece of equipment of a kind and level. The initial hardware or a save can name
// ones the tables lack: such an item has no row, so it never ages, costs no upkeep, gives no
// places, effects, score or prestige, takes land only when its kind is known, and is neither
// upgraded nor renewed.
class HardwareData : public CommonInfo {
public:
    // Both hooks are empty: the stock advances its items itself.
    explicit HardwareData(SchoolInfo& school) : CommonInfo(school, false) {}
    HardwareData(SchoolInfo& school, std::int32_t ident, std::int32_t kind, std::int32_t level,
                 HardwareState state = HardwareState::Normal, std::int32_t days = 0);

    std::int32_t Ident() const { return _ident; }
    std::int32_t Kind() const { return _kind; }
    std::int32_t Level() const { return _level; }
    std::int32_t Days() const { return _days; }
    void SetDays(std::int32_t days) { _days = days; }
    // The year from which the service life counts: built or last renewed.
    std::int32_t Year() const { return _year; }
    void SetYear(std::int32_t year) { _year = year; }
    HardwareState State() const { return _state; }
    void SetState(HardwareState state) { _state = state; }
    // The configured row of the item's kind and level; nullptr when the tables lack it.
    const Conf::HardwareLevel* LevelRow() const;

    // One game day; true when the state or the days changed.
    bool RefreshDay();
    // The kind configures the next level number.
    bool CanUpgrade() const;

    void Init() override {}
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

private:
    std::int32_t _ident = 0;
    std::int32_t _kind = 0;
    std::int32_t _level = 0;
    std::int32_t _days = 0;
    std::int32_t _year = 0;
    HardwareState _state = HardwareState::Normal;
};

class HardwareInfo : public CommonInfo {
public:
    // Identifier -> item, and kind -> those.
    using ItemMap = std::map<std::int32_t, std::unique_ptr<HardwareData>>;
    using KindMap = std::map<std::int32_t, ItemMap>;

    explicit HardwareInfo(SchoolInfo& school) : CommonInfo(school) {}

    // The most items the player's orders fill the stock to. Each item is saved as a record of its
    // own, some 85 bytes as stored, and the longest text a slot may store
    // (DataManager::MaxStoredData) is set to hold a stock this full beside thousands of years of
    // past classes.
    static constexpr std::int32_t kMaxItems = 10000;

    std::int32_t BuildIdent() const { return _build_ident; }
    // How many more items the counter can number (from a counter below 0, still at most the
    // 32-bit maximum).
    std::int32_t FreeIdents() const;
    const KindMap& HardwareDict() const { return _hardware_dict; }
    // How many more items orders may add before the stock holds kMaxItems (0 when a save brought
    // more).
    std::int32_t Room() const;

    // Items not under construction.
    std::int32_t GetTotalCount() const;
    std::int32_t GetAgingCount() const;
    // flag false leaves out items under construction.
    std::int32_t GetHardHareCount(std::int32_t kind, bool flag) const;
    std::int32_t GetHardHareCount(std::int32_t kind, std::int32_t level, bool flag) const;
    std::int32_t GetHardHareCount(std::int32_t kind, std::int32_t level, HardwareState state) const;
    HardwareData* GetHardware(std::int32_t kind, std::int32_t ident);
    const HardwareData* GetHardware(std::int32_t kind, std::int32_t ident) const;
    bool HaveAging() const;
    bool HaveAging(std::int32_t kind) const;
    std::int32_t GetUseArea() const;
    std::int32_t GetKeepFee() const;
    std::int32_t CalcScore() const;
    std::int32_t CalcPrestige() const;
    // Capacity of the scarcest required kind for students; -1 when no kind limits it.
    std::int32_t StudentCapacity() const;
    // Capacity of the kind that houses teachers; -1 when it does not limit them.
    std::int32_t TeacherCapacity() const;
    // The places the kind's items give: the sum over its configured levels of capacity x items in
    // every state (an item at a level the tables lack gives none).
    std::int32_t CapacityOf(const Conf::HardwareKind& kind) const;
    // The hardware share of effect id per person served.
    float GetEffect(std::int32_t id) const;
    // GetEffect of every effect id at once.
    void CollectEffects(EffectSums& sums) const;

    // The build, upgrade and renew orders take their days from the configured level rows; a kind
    // or level the tables lack raises a configuration error. A build is refused when the counter
    // has no number left.
    bool BuildHardware(std::int32_t kind, std::int32_t level);
    bool DestroyHardware(std::int32_t kind, std::int32_t ident);
    bool UpgradeHardware(std::int32_t kind, std::int32_t ident);
    bool UpgradeHardwares(std::int32_t kind, std::int32_t level);
    bool RenewHardware(std::int32_t kind, std::int32_t ident);

    // Advances every item; a change recomputes the school's prestige.
    void Dayhandle() override;
    // Capacity and aging warnings through OnHardwarePrompt.
    void MonthHandle() override;

    void Reset();
    void Init() override;
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

    RefreshEvent OnDataRefresh;
    PromptEvent OnHardwarePrompt;

private:
    // The kind limits how many people it serves: required, with a capacity per item of 0 or more.
    static bool Limits(const Conf::HardwareKind& kind);
    // The places the kind's items at level hold, counting items under construction when building
    // is true. An aged item holds all of them: aging asks for renewal, it takes no places away.
    std::int32_t Places(const Conf::HardwareKind& kind, std::int32_t level, bool building) const;
    const ItemMap* Items(std::int32_t kind) const;
    template <typename Fn>
    void ForItems(Fn fn) const;
    HardwareData& Store(std::unique_ptr<HardwareData> item);
    std::int32_t LevelSum(bool prestige) const;
    // The people an effect serves: teachers for the teaching-growth rate, else the students.
    std::int32_t People(std::int32_t id) const;
    // fn(effect row, share) for every level that serves some of people, best level first.
    template <typename Fn>
    void ForShares(std::int32_t people, Fn fn) const;

    std::int32_t _build_ident = 0;
    KindMap _hardware_dict;
};

} // namespace Velmora::Data
