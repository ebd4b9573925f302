#pragma once
// The school's student recruitment: the campaign of the recruitment window, the records of the
// last three finished campaigns (one per class they recruited), the wave and transfer countdowns,
// and the planned and target class sizes that transfers are measured against. Also the record.
#include <cstdint>
#include <map>

#include "Scripts/Data/CommonInfo.h"

namespace Velmora::Data {

// Why students transfer in or out of a class; the texts are the EnrollTranss rows of the type.
struct TransferType {
    enum : std::int32_t { None = 0, Level = 1, Charge = 2, Repute = 3, Hardware = 4 };
};

// The record of one finished campaign. Its ratio is the planned count over the expected intake
// (1 for a plan of the whole intake), the unit the applicant bands and the target size use.
class EnrollData : public BasicInfo {
public:
    // Rounded to the nearest integer, halves up: 0 for a plan under half the intake.
    std::int32_t Ratio() const;
    // The ratio in whole percent, rounded like Ratio.
    std::int32_t Percent() const;
    float RatioF() const { return _ratio; }
    void SetRatioF(float ratio) { _ratio = ratio; }
    std::int32_t Charge() const { return _charge; }
    void SetCharge(std::int32_t charge) { _charge = charge; }
    std::int32_t Spend() const { return _spend; }
    void SetSpend(std::int32_t spend) { _spend = spend; }
    std::int32_t Level() const { return _level; }
    void SetLevel(std::int32_t level) { _level = level; }
    std::int32_t Repute() const { return _repute; }
    void SetRepute(std::int32_t repute) { _repute = repute; }

    void Reset() { *this = EnrollData(); }
    void Init() override { Reset(); }
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

private:
    float _ratio = 1.0f;
    std::int32_t _charge = 0;
    std::int32_t _spend = 0;
    std::int32_t _level = 1;
    std::int32_t _repute = 0;
};

class EnrollInfo : public CommonInfo {
public:
    explicit EnrollInfo(SchoolInfo& school) : CommonInfo(school) {}

    std::int32_t PlanCount() const { return _plan_count; }
    std::int32_t EnrollCharge() const { return _enroll_charge; }
    std::int32_t EnrollCost() const { return _enroll_cost; }
    std::int32_t SchoolLevel() const { return _school_level; }
    std::int32_t SchoolRepute() const { return _school_repute; }
    // A recruitment campaign is running.
    bool EnrollFlag() const { return _enroll_flag; }
    std::int32_t EnrollCount() const { return _enroll_count; }
    std::int32_t EnrollTimes() const { return _enroll_times; }
    std::int32_t EnrollFee() const { return _enroll_fee; }
    // Recruits so far per student level.
    const std::map<std::int32_t, std::int32_t>& Students() const { return _students; }
    // The campaign ratio rounded like EnrollData::Ratio.
    std::int32_t EnrollRatio() const;
    // A recruitment wave is due.
    bool EnrollState() const { return _enroll_state == 0; }
    // A transfer may happen.
    bool TransferState() const { return _transfer_state == 0; }
    // Records 1 (the latest campaign) to 3.
    const std::map<std::int32_t, EnrollData>& EnrollDatas() const { return _enroll_datas; }

    void StartEnroll(std::int32_t cost, std::int32_t charge, std::int32_t count, float ratio);
    // Arms the wave countdown.
    void EnrollStat();
    // Counts an accepted batch, then arms the wave countdown; nothing without a campaign.
    void EnrollStat(const std::map<std::int32_t, std::int32_t>& students, std::int32_t total_fee, std::int32_t count);
    // Ends the campaign and files it as record 1.
    void StopEnroll();
    // Arms the transfer countdown.
    void TransferStat();

    // The campaign record of class grade, or nullptr.
    const EnrollData* GradeEnroll(std::int32_t grade) const;
    std::int32_t GradePlan(std::int32_t grade) const;
    std::int32_t GradeTarget(std::int32_t grade, bool flag) const;

    void Dayhandle() override;

    void Reset();
    void Init() override { Reset(); }
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

private:
    // The latest campaign's terms and snapshots written over an older record (its ratio stays).
    void Refile(EnrollData& data) const;

    std::int32_t _plan_count = 0;
    float _enroll_ratio = 0.0f;
    std::int32_t _enroll_charge = 0;
    std::int32_t _enroll_cost = 0;
    std::int32_t _school_level = 1;
    std::int32_t _school_repute = 0;
    bool _enroll_flag = false;
    std::int32_t _enroll_state = -1;
    std::int32_t _enroll_count = 0;
    std::int32_t _enroll_times = 0;
    std::int32_t _enroll_fee = 0;
    std::int32_t _transfer_state = 0;
    std::map<std::int32_t, std::int32_t> _students;
    std::map<std::int32_t, EnrollData> _enroll_datas;
};

} // namespace Velmora::Data
