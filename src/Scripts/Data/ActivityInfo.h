#pragma once
// Where each school activity stands this year (declined, waiting for its date, running, over), and
// whether this month's sponsor has been taken.
#include <cstdint>
#include <map>

#include "Scripts/Data/CommonInfo.h"

namespace Velmora::Data {

class ActivityInfo : public CommonInfo {
public:
    explicit ActivityInfo(SchoolInfo& school) : CommonInfo(school) {}

    bool SponsorFlag() const { return _sponsor_flag; }
    void SetSponsorFlag(bool value) { _sponsor_flag = value; }
    std::int32_t SponsorMonth() const { return _sponsor_month; }
    // Activity id -> state: -2 waiting for its hold date, -1 declined or over, n > 0 running with
    // n days left, 0 held without a run.
    const std::map<std::int32_t, std::int32_t>& ActiveDict() const { return _active_dict; }

    // False only when this month's sponsor has already been taken.
    bool CanSponsor() const;
    // Some activity is running; the daily growth pauses while it does.
    bool IsActiving() const;
    // -1 for an activity without a state.
    std::int32_t GetActive(std::int32_t id) const;
    void SetActive(std::int32_t id, std::int32_t value) { _active_dict[id] = value; }

    void Dayhandle() override;
    void MonthHandle() override;

    void Reset();
    void Init() override;
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

    RefreshEvent OnDataRefresh;
    ChangeEvent OnActiveOver;

private:
    bool _sponsor_flag = false;
    std::int32_t _sponsor_month = -1;
    std::map<std::int32_t, std::int32_t> _active_dict;
};

} // namespace Velmora::Data
