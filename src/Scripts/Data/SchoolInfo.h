#pragma once
// The root of one running school: its scalar state, the money, area, repute and loan rules, the
// configured amounts, score, prestige and level, the effect sum, and the nine parts it owns.
#include <cstdint>
#include <memory>
#include <string>

#include "Scripts/Base/ITimeManager.h"
#include "Scripts/Data/BasicInfo.h"
#include "Scripts/Data/ModelEvents.h"

namespace Velmora::Conf {
class SchoolRepute;
} // namespace Velmora::Conf

namespace Velmora::Data {

class EnrollInfo;
class TeacherInfo;
class StudentInfo;
class HardwareInfo;
class ActivityInfo;
class CourseInfo;
class PolicyInfo;
class CorporInfo;
class ThingInfo;
struct DayEffects;

class SchoolInfo : public BasicInfo {
public:
    // The clock must outlive the school: the parts unsubscribe from it when they are destroyed.
    explicit SchoolInfo(Base::ITimeManager& manager);
    ~SchoolInfo() override;

    std::int32_t Area() const { return _area; }
    std::int64_t Money() const { return _money; }
    std::int32_t Level() const { return _level; }
    bool Teach() const { return _teach; }
    std::int32_t Repute() const { return _repute; }
    std::int32_t Prestige() const { return _prestige; }
    const std::string& Name() const { return _name; }
    std::int32_t RestLoan() const { return _rest_loan; }
    std::int32_t MonthLoan() const { return _month_loan; }
    std::int32_t StudentFeel() const { return _student_feel; }
    std::int32_t TeacherFeel() const { return _teacher_feel; }
    std::int32_t OrganiseFeel() const { return _organise_feel; }

    bool Break() const { return _break; }
    void SetBreak(bool value) { _break = value; }
    bool Guide() const { return _guide; }
    void SetGuide(bool value) { _guide = value; }
    bool Check() const { return _check; }
    void SetCheck(bool value) { _check = value; }
    bool ExpendFlag() const { return _expend_flag; }
    void SetExpendFlag(bool value) { _expend_flag = value; }

    Data::EnrollInfo& EnrollInfo() const { return *_enroll_info; }
    Data::TeacherInfo& TeacherInfo() const { return *_teacher_info; }
    Data::StudentInfo& StudentInfo() const { return *_student_info; }
    Data::HardwareInfo& HardwareInfo() const { return *_hardware_info; }
    Data::ActivityInfo& ActivityInfo() const { return *_activity_info; }
    Data::CourseInfo& CourseInfo() const { return *_course_info; }
    Data::PolicyInfo& PolicyInfo() const { return *_policy_info; }
    Data::CorporInfo& CorporInfo() const { return *_corpor_info; }
    Data::ThingInfo& ThingInfo() const { return *_thing_info; }
    Base::ITimeManager& TimeManager() const { return _time_manager; }

    void ChangeName(const std::string& name);

    bool IncreaseArea(std::int32_t area);
    bool DecreaseArea(std::int32_t area);
    bool IncreaseMoney(std::int64_t money);
    bool DecreaseMoney(std::int64_t money);
    bool IncreaseRepute(std::int32_t value);
    bool DecreaseRepute(std::int32_t value);
    void ChgStudentFeel(std::int32_t value);
    void ChgTeacherFeel(std::int32_t value);
    void ChgOrganiseFeel(std::int32_t value);

    // type is a ValueType code; unknown codes are ignored / read as 0.
    void AddValue(std::int32_t type, std::int32_t value);
    std::int64_t GetValue(std::int32_t type, std::int32_t grade, std::int32_t level) const;

    // type is a MoneyType code.
    std::int32_t GetMoney(std::int32_t type) const;
    std::int32_t GetLiveFee(std::int32_t month) const;

    void LoanStart(std::int32_t loan, std::int32_t repay);
    bool CanLoan() const { return _rest_loan == 0; }
    std::int32_t GetLoanFee() const;
    void PayLoanFee();

    // kind is a PrestigeType code.
    std::int32_t GetScore(std::int32_t kind) const;
    std::int32_t CalcScore() const;
    std::int32_t GetPrestige(std::int32_t kind) const;
    void CalcPrestige();

    // The summed effect id for class grade over teachers, policies, hardware, lessons and clubs.
    float GetEffect(std::int32_t grade, std::int32_t id) const;

    // Lifecycle and saved form.
    void Reset();
    void Init() override;
    void Init(const std::string& name, bool check);
    // Load: the running school changes only when the whole table loaded; a failure raises and
    // leaves it as it was. A null table empties the school: the scalars and all nine parts, with
    // nothing of an earlier game left over.
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

    void OnDayChange();
    void OnMonthChange() {}
    void TeachStart(bool new_year);
    void TeachStop();

    ChangeEvent OnAreaChange;
    ChangeLEvent OnMoneyChange;
    // Carries the previous level; Level() already gives the new one.
    ChangeEvent OnLevelChange;
    ChangeEvent OnReputeChange;
    ChangeEvent OnPrestigeChange;
    ChangeSEvent OnNameChange;
    RefreshEvent OnLoanCompleted;

private:
    // Reset, then every key present; raises at the first value that does not parse.
    void LoadSaved(const Base::Table& table);
    // The band that holds the repute; beyond the outermost bands the nearest one.
    const Conf::SchoolRepute* ReputeBand() const;
    // Prestige and score of that band; 0 in a gap between bands.
    std::int32_t ReputePrestige() const;
    std::int32_t ReputeScore() const;

    std::int32_t _area = 0;
    std::int64_t _money = 0;
    std::int32_t _level = 1;
    bool _break = false;
    bool _teach = false;
    bool _guide = false;
    std::int32_t _repute = 0;
    std::int32_t _prestige = 0;
    std::string _name;
    bool _check = false;
    std::int32_t _rest_loan = 0;
    std::int32_t _month_loan = 0;
    std::int32_t _student_feel = 0;
    std::int32_t _teacher_feel = 0;
    std::int32_t _organise_feel = 0;
    bool _expend_flag = false;
    Base::ITimeManager& _time_manager;
    std::unique_ptr<Data::EnrollInfo> _enroll_info;
    std::unique_ptr<Data::TeacherInfo> _teacher_info;
    std::unique_ptr<Data::StudentInfo> _student_info;
    std::unique_ptr<Data::HardwareInfo> _hardware_info;
    std::unique_ptr<Data::ActivityInfo> _activity_info;
    std::unique_ptr<Data::CourseInfo> _course_info;
    std::unique_ptr<Data::PolicyInfo> _policy_info;
    std::unique_ptr<Data::CorporInfo> _corpor_info;
    std::unique_ptr<Data::ThingInfo> _thing_info;
    // Every source's effects gathered for the day's growth; set only while it runs.
    std::unique_ptr<DayEffects> _day_effects;
};

} // namespace Velmora::Data
