/*
 * Holds the school's own figures (area, money, repute, loan, feelings, level) and owns the nine
 * parts that hold the rest. Changes go through methods that check the amount and, for area, money
 * and repute, raise an event. CalcPrestige adds up the parts' prestige and derives the school
 * level from it. On a teaching day OnDayChange gathers all effect sources once, runs the growth
 * steps while GetEffect answers from those sums, and then drops them. A save is loaded into a
 * second school first and reaches this one only through that school's saved form.
 */
#include "Scripts/Data/SchoolInfo.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/ActivityInfo.h"
#include "Scripts/Data/CorporInfo.h"
#include "Scripts/Data/CourseInfo.h"
#include "Scripts/Data/EffectSums.h"
#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/PolicyInfo.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/Data/ThingInfo.h"

namespace Velmora::Data {

// The growth steps change only points, never a source of effects, so each source is gathered once
// for the day; the class-bound sources per class on first use. Kept between days so that the sums
// are cleared rather than allocated each day.
struct DayEffects {
    // One class's sums. Entries are held by pointer, so a reference handed out by ForGrade stays
    // valid when the vector grows for another class.
    struct Grade {
        std::int32_t grade = 0;
        EffectSums policy;
        EffectSums course;
    };

    // True only while the growth steps run; it makes GetEffect read these sums instead of asking
    // the parts.
    bool active = false;
    EffectSums teacher;
    EffectSums hardware;
    EffectSums corpor;
    std::vector<std::unique_ptr<Grade>> grades;
    // The first used entries of grades belong to the current day; those behind them are spare and
    // already cleared.
    std::size_t used = 0;

    // The class-bound sources of grade, gathered on first use.
    const Grade& ForGrade(std::int32_t grade, const PolicyInfo& policies, const CourseInfo& courses)
    {
        for (std::size_t i = 0; i < used; ++i)
            if (grades[i]->grade == grade) return *grades[i];
        // Spare entries are taken before new ones are made: a day that asks for classes 1, 2 and 3
        // makes three, and the next day fills the same three again, in whatever order the classes
        // are asked for.
        if (used == grades.size()) grades.push_back(std::make_unique<Grade>());
        Grade& slot = *grades[used++];
        slot.grade = grade;
        policies.CollectEffects(grade, slot.policy);
        courses.CollectEffects(grade, slot.course);
        return slot;
    }

    void Clear()
    {
        teacher.Clear();
        hardware.Clear();
        corpor.Clear();
        // Entries from used onwards were cleared when their own day ended, so they can be skipped.
        for (std::size_t i = 0; i < used; ++i) {
            grades[i]->policy.Clear();
            grades[i]->course.Clear();
        }
        used = 0;
    }
};

using Base::SatAdd;
using Base::WrapAdd;
using Base::WrapMul;

namespace {

// The date of the running clock without its events: a school loaded on it is not driven by days.
class DetachedClock : public Base::ITimeManager {
public:
    // Keeps a reference, so the wrapped clock must outlive this one.
    explicit DetachedClock(const Base::ITimeManager& clock) : _clock(clock) {}
    std::int32_t CurrentYear() const override { return _clock.CurrentYear(); }
    std::int32_t CurrentMonth() const override { return _clock.CurrentMonth(); }
    std::int32_t CurrentDay() const override { return _clock.CurrentDay(); }
    // The three events are this object's own and nothing here raises them, so hooks added to them
    // do not run.
    Base::TimeEvent& OnDayChange() override { return _day; }
    Base::TimeEvent& OnMonthChange() override { return _month; }
    Base::TimeEvent& OnYearChange() override { return _year; }
    std::int32_t StartDate() const override { return _clock.StartDate(); }

private:
    const Base::ITimeManager& _clock;
    Base::TimeEvent _day;
    Base::TimeEvent _month;
    Base::TimeEvent _year;
};

} // namespace

SchoolInfo::SchoolInfo(Base::ITimeManager& manager)
    : _time_manager(manager), _day_effects(std::make_unique<DayEffects>())
{
    // Construction order is the order in which the parts' clock hooks run.
    _enroll_info = std::make_unique<Data::EnrollInfo>(*this);
    _teacher_info = std::make_unique<Data::TeacherInfo>(*this);
    _student_info = std::make_unique<Data::StudentInfo>(*this);
    _hardware_info = std::make_unique<Data::HardwareInfo>(*this);
    _activity_info = std::make_unique<Data::ActivityInfo>(*this);
    _course_info = std::make_unique<Data::CourseInfo>(*this);
    _policy_info = std::make_unique<Data::PolicyInfo>(*this);
    _corpor_info = std::make_unique<Data::CorporInfo>(*this);
    _thing_info = std::make_unique<Data::ThingInfo>(*this);
    // Passing this as the owner lets the destructor take both hooks out again.
    _time_manager.OnDayChange().Add([this] { OnDayChange(); }, this);
    _time_manager.OnMonthChange().Add([this] { OnMonthChange(); }, this);
}

SchoolInfo::~SchoolInfo()
{
    // The hooks capture this, so they must be gone before the school is; the clock can go on
    // running without it.
    _time_manager.OnDayChange().Remove(this);
    _time_manager.OnMonthChange().Remove(this);
}

void SchoolInfo::ChangeName(const std::string& name)
{
    _name = name;
    OnNameChange.Raise(_name);
}

bool SchoolInfo::IncreaseArea(std::int32_t area)
{
    // An area of 0 is refused here, while the money and repute methods accept 0 as a success that
    // raises no event.
    if (area <= 0) return false;
    _area = SatAdd(_area, area);
    OnAreaChange.Raise(_area);
    return true;
}

bool SchoolInfo::DecreaseArea(std::int32_t area)
{
    if (area <= 0 || _area < area) return false;
    _area -= area;
    OnAreaChange.Raise(_area);
    return true;
}

bool SchoolInfo::IncreaseMoney(std::int64_t money)
{
    // A negative amount is refused rather than turned into a payment; the sum stops at the 64-bit
    // maximum instead of wrapping.
    if (money < 0) return false;
    if (money == 0) return true;
    _money = Base::SatAdd64(_money, money);
    OnMoneyChange.Raise(_money);
    return true;
}

bool SchoolInfo::DecreaseMoney(std::int64_t money)
{
    if (money == 0) return true;
    // All or nothing: with 100 held, a payment of 150 returns false and leaves the 100. A payment
    // of 0 has already succeeded above, even with money below 0.
    if (money < 0 || _money < money) return false;
    _money -= money;
    OnMoneyChange.Raise(_money);
    return true;
}

bool SchoolInfo::IncreaseRepute(std::int32_t value)
{
    if (value < 0) return false;
    if (value == 0) return true;
    // Prestige is not recomputed here, so it lags behind the new repute until something calls
    // CalcPrestige.
    _repute = SatAdd(_repute, value);
    OnReputeChange.Raise(_repute);
    return true;
}

bool SchoolInfo::DecreaseRepute(std::int32_t value)
{
    if (value < 0) return false;
    if (value == 0) return true;
    // value is above 0 here, so negating it cannot overflow. Repute may drop below 0; only the
    // 32-bit range bounds it.
    _repute = SatAdd(_repute, -value);
    OnReputeChange.Raise(_repute);
    CalcPrestige();
    return true;
}

// The three feelings raise no event and have no bound but the 32-bit range, at which they stop.
void SchoolInfo::ChgStudentFeel(std::int32_t value) { _student_feel = SatAdd(_student_feel, value); }
void SchoolInfo::ChgTeacherFeel(std::int32_t value) { _teacher_feel = SatAdd(_teacher_feel, value); }
void SchoolInfo::ChgOrganiseFeel(std::int32_t value) { _organise_feel = SatAdd(_organise_feel, value); }

void SchoolInfo::AddValue(std::int32_t type, std::int32_t value)
{
    // INT32_MIN has no positive counterpart in 32 bits: a money value is widened before it is
    // negated, and a repute value of INT32_MIN is taken as a loss of INT32_MAX. The results of the
    // calls are dropped, so the caller does not learn of a refused payment.
    switch (type) {
    case ValueType::Money:
        // A cost larger than the money held is not taken at all.
        if (value < 0) DecreaseMoney(-static_cast<std::int64_t>(value));
        else IncreaseMoney(value);
        break;
    case ValueType::Repute:
        // Only a loss of repute recomputes prestige; a gain waits for the next CalcPrestige.
        if (value < 0) DecreaseRepute(value == INT32_MIN ? INT32_MAX : -value);
        else IncreaseRepute(value);
        break;
    case ValueType::StudentFeel: ChgStudentFeel(value); break;
    case ValueType::TeacherFeel: ChgTeacherFeel(value); break;
    case ValueType::OrganizeFeel: ChgOrganiseFeel(value); break;
    case ValueType::StudentPress:
    case ValueType::StudentQualt:
    case ValueType::StudentEmotn:
    case ValueType::StudentStudy: _student_info->AddValue(type, value); break;
    // An unknown code changes nothing, just as GetValue answers 0 for it.
    default: break;
    }
}

std::int64_t SchoolInfo::GetValue(std::int32_t type, std::int32_t grade, std::int32_t level) const
{
    // grade and level matter only for the four student codes; the school-wide values ignore them.
    switch (type) {
    case ValueType::Money: return _money;
    case ValueType::Repute: return _repute;
    case ValueType::StudentFeel: return _student_feel;
    case ValueType::TeacherFeel: return _teacher_feel;
    case ValueType::OrganizeFeel: return _organise_feel;
    case ValueType::StudentPress:
    case ValueType::StudentQualt:
    case ValueType::StudentEmotn:
    case ValueType::StudentStudy: return _student_info->GetValue(type, grade, level);
    default: return 0;
    }
}

std::int32_t SchoolInfo::GetMoney(std::int32_t type) const
{
    const auto& rows = Conf().SchoolMoneys.Get(_level);
    // The current level selects the table and type the row in it; a level that lacks the type
    // gives 0.
    const auto* row = rows.find(type);
    if (row == nullptr) return 0;
    const auto& money = **row;
    // The row's kind decides what its value is multiplied by: a value of 50 with kind 1 and a
    // TotalCount1() of 200 gives 10000, and with kind 2 the teacher count is used. Any other kind
    // is a flat amount.
    switch (money.kind) {
    case 1: return WrapMul(money.value, _student_info->TotalCount1());
    case 2: return WrapMul(money.value, _teacher_info->TotalCount());
    default: return money.value;
    }
}

std::int32_t SchoolInfo::GetLiveFee(std::int32_t month) const
{
    const auto& row = *Conf().SchoolMonths.Get(month);
    const std::int32_t fee = Conf().SchoolParams.Get("LiveFee");
    std::int32_t total = 0;
    // Each class pays for its own number of days in the month: a fee of 10 for 20 days and a count
    // of 30 adds 6000. Classes the month's row does not list add nothing.
    for (const auto& [grade, days] : row.grade_days)
        total = WrapAdd(total, WrapMul(WrapMul(fee, days), _student_info->GradeCount(grade, true)));
    return total;
}

void SchoolInfo::LoanStart(std::int32_t loan, std::int32_t repay)
{
    // Replaces both figures, so a loan still running would be overwritten, not added to.
    _rest_loan = loan;
    _month_loan = repay;
}

// The last instalment is only what is left: a rest of 250 at 100 a month is paid as 100, 100 and
// 50.
std::int32_t SchoolInfo::GetLoanFee() const { return std::min(_rest_loan, _month_loan); }

void SchoolInfo::PayLoanFee()
{
    // An instalment of 0 marks that no loan is running, so OnLoanCompleted is not raised again
    // every time. This method only keeps the loan's books and takes no money; read GetLoanFee
    // before calling it, since the rest changes here.
    if (_month_loan == 0) return;
    if (_month_loan < _rest_loan) {
        // Saturated: a saved instalment below 0 raises the rest, which may already be near the top.
        _rest_loan = Base::SatSub(_rest_loan, _month_loan);
        return;
    }
    // Reached when the instalment covers the rest, equality included: a rest of 100 at 100 a month
    // ends here. Both figures are cleared before the event, so a listener may start a new loan.
    _rest_loan = 0;
    _month_loan = 0;
    OnLoanCompleted.Raise();
}

const Conf::SchoolRepute* SchoolInfo::ReputeBand() const
{
    if (const Conf::SchoolRepute* band = Conf().GetSchoolRepute(_repute)) return band;
    // Repute has no bounds of its own: beyond the outermost band it still counts as that band, so a
    // gain never costs prestige.
    const Conf::SchoolRepute* lowest = nullptr;
    // The outermost bands are found by their limits, so the order of the rows does not matter. If
    // the highest band ends at 500, a repute of 620 still counts as that band.
    const Conf::SchoolRepute* highest = nullptr;
    for (const auto& band : Conf().SchoolReputes) {
        if (lowest == nullptr || band->down_repute < lowest->down_repute) lowest = band.get();
        if (highest == nullptr || band->up_repute > highest->up_repute) highest = band.get();
    }
    if (highest != nullptr && _repute > highest->up_repute) return highest;
    if (lowest != nullptr && _repute < lowest->down_repute) return lowest;
    // Left for a repute in a gap between two bands, or for an empty table; prestige and score from
    // repute are then 0.
    return nullptr;
}

std::int32_t SchoolInfo::ReputePrestige() const
{
    const Conf::SchoolRepute* band = ReputeBand();
    return band != nullptr ? band->prestige : 0;
}

std::int32_t SchoolInfo::ReputeScore() const
{
    const Conf::SchoolRepute* band = ReputeBand();
    return band != nullptr ? band->score : 0;
}

std::int32_t SchoolInfo::GetScore(std::int32_t kind) const
{
    switch (kind) {
    case PrestigeType::Teacher: return _teacher_info->CalcScore();
    case PrestigeType::Hightest: return _student_info->CalcHtestScore();
    case PrestigeType::Hardware: return _hardware_info->CalcScore();
    case PrestigeType::Contest: return _student_info->CalcCtestScore();
    case PrestigeType::Notable: return _student_info->CalcNotableScore();
    case PrestigeType::Repute: return ReputeScore();
    default: return 0;
    }
}

std::int32_t SchoolInfo::CalcScore() const
{
    std::int32_t total = 0;
    // Relies on the PrestigeType values running from 1 to 6 without a gap; a part added outside
    // that range would be missing from the total.
    for (std::int32_t kind = PrestigeType::Teacher; kind <= PrestigeType::Repute; ++kind)
        total = WrapAdd(total, GetScore(kind));
    return total;
}

std::int32_t SchoolInfo::GetPrestige(std::int32_t kind) const
{
    // Computed afresh from the part on each call; the stored total is neither read nor changed,
    // and a negative share is passed on as it is.
    switch (kind) {
    case PrestigeType::Teacher: return _teacher_info->CalcPrestige();
    case PrestigeType::Hightest: return _student_info->CalcHtestPrestige();
    case PrestigeType::Hardware: return _hardware_info->CalcPrestige();
    case PrestigeType::Contest: return _student_info->CalcCtestPrestige();
    case PrestigeType::Notable: return _student_info->CalcNotablePrestige();
    case PrestigeType::Repute: return ReputePrestige();
    default: return 0;
    }
}

void SchoolInfo::CalcPrestige()
{
    std::int32_t sum = _teacher_info->CalcPrestige();
    sum = WrapAdd(sum, _hardware_info->CalcPrestige());
    sum = WrapAdd(sum, _student_info->CalcHtestPrestige());
    sum = WrapAdd(sum, _student_info->CalcCtestPrestige());
    sum = WrapAdd(sum, _student_info->CalcNotablePrestige());
    sum = WrapAdd(sum, ReputePrestige());
    // Only the total is held at 0 or above, so a negative share of one part still lowers what the
    // others bring.
    if (sum < 0) sum = 0;
    // Raised only on a real change, so repeated calls with the same shares stay silent.
    if (sum != _prestige) {
        _prestige = sum;
        OnPrestigeChange.Raise(_prestige);
    }
    // Below the lowest prestige limit there is no level to move to; the level stays.
    const auto level = Conf().GetSchoolLevel(_prestige);
    if (level && level->level != _level) {
        // Listeners get the level that was left and find the new one already stored, whereas the
        // prestige event carries the new value. The level can fall as well as rise.
        const std::int32_t previous = _level;
        _level = level->level;
        OnLevelChange.Raise(previous);
    }
}

float SchoolInfo::GetEffect(std::int32_t grade, std::int32_t id) const
{
    // Both branches add the five sources in the same order, teacher, policy, hardware, course and
    // corpor, because a float sum can depend on its order. Keep them in step when a source is
    // added.
    if (_day_effects->active) {
        // Fills the class's policy and course sums on the first request of the day; later requests
        // for the same class reuse them, whatever the effect id.
        const DayEffects::Grade& by_grade = _day_effects->ForGrade(grade, *_policy_info, *_course_info);
        const DayEffects& day = *_day_effects;
        float sum = day.teacher.Get(id);
        sum = sum + by_grade.policy.Get(id);
        sum = sum + day.hardware.Get(id);
        sum = sum + by_grade.course.Get(id);
        sum = sum + day.corpor.Get(id);
        return sum;
    }
    float sum = _teacher_info->GetEffect(id);
    sum = sum + _policy_info->GetEffect(grade, id);
    sum = sum + _hardware_info->GetEffect(id);
    sum = sum + _course_info->GetEffect(grade, id);
    sum = sum + _corpor_info->GetEffect(id);
    return sum;
}

void SchoolInfo::Reset()
{
    // Clears the school's own fields only, without events; the parts are reset by their own Init.
    // The level starts at 1, not 0, because its row is looked up in the tables.
    _area = 0;
    _money = 0;
    _level = 1;
    _break = false;
    _teach = false;
    _guide = false;
    _repute = 0;
    _prestige = 0;
    _name.clear();
    _check = false;
    _rest_loan = 0;
    _month_loan = 0;
    _student_feel = 0;
    _teacher_feel = 0;
    _organise_feel = 0;
    _expend_flag = false;
}

void SchoolInfo::Init()
{
    _activity_info->Init();
    _course_info->Init();
    _enroll_info->Init();
    _hardware_info->Init();
    _student_info->Init();
    _teacher_info->Init();
    _policy_info->Init();
    _corpor_info->Init();
    _thing_info->Init();
    // Comes last because it asks the parts for their prestige, which must already hold the new
    // game's state. It may raise the prestige and level events.
    CalcPrestige();
}

void SchoolInfo::Init(const std::string& name, bool check)
{
    // Reset also clears the name and the check flag, so both are set after it, and before Init so
    // that they are in place if CalcPrestige raises events.
    Reset();
    _name = name;
    _check = check;
    Init();
}

void SchoolInfo::Init(const Base::Table* table)
{
    // No table: the school and all nine parts empty, nothing of an earlier game left over.
    if (table == nullptr) {
        // With an empty object no key is found, so the fields keep their reset values and each
        // part is given nullptr.
        LoadSaved(Base::Table::object());
        return;
    }
    // Loaded into a fresh school first: a table that fails raises from there and leaves this one
    // exactly as it was. The fresh school's own saved form then replaces this one's state.
    DetachedClock clock(_time_manager);
    // Declared after the clock it refers to, so it is destroyed first and can still remove its
    // hooks.
    SchoolInfo fresh(clock);
    fresh.LoadSaved(*table);
    // Copying through the saved form keeps this object, its parts and the listeners on its events
    // in place. A field that Pack does not write would therefore be lost on every load, not just
    // in the stored save.
    LoadSaved(fresh.PackTable());
}

void SchoolInfo::LoadSaved(const Base::Table& saved)
{
    // Needed first: a key the save lacks leaves its field untouched and would otherwise keep the
    // value of the earlier game.
    Reset();
    const Base::Table* table = &saved;
    using SavedForm::Load;
    Load(*table, "area", _area);
    Load(*table, "name", _name);
    Load(*table, "money", _money);
    Load(*table, "level", _level);
    // Fees, the level's offers and screens (loans, the game-over page) look up its row: without one
    // each of them would fail.
    SavedForm::RequireRow(Conf().SchoolLevels, _level, "school level");
    Load(*table, "break", _break);
    Load(*table, "check", _check);
    Load(*table, "teach", _teach);
    Load(*table, "guide", _guide);
    Load(*table, "repute", _repute);
    // Taken as saved, like the level; CalcPrestige is not called here, so this load does not
    // itself raise the prestige or level event.
    Load(*table, "prestige", _prestige);
    Load(*table, "rest_loan", _rest_loan);
    Load(*table, "month_loan", _month_loan);
    Load(*table, "student_feel", _student_feel);
    Load(*table, "teacher_feel", _teacher_feel);
    Load(*table, "organise_feel", _organise_feel);
    Load(*table, "expend_flag", _expend_flag);
    using SavedForm::SubTable;
    // A part whose key is missing, or holds something other than an object, receives nullptr and
    // not an error.
    _activity_info->Init(SubTable(*table, "activity"));
    _course_info->Init(SubTable(*table, "course"));
    _enroll_info->Init(SubTable(*table, "enroll"));
    _hardware_info->Init(SubTable(*table, "hardware"));
    _student_info->Init(SubTable(*table, "student"));
    _teacher_info->Init(SubTable(*table, "teacher"));
    _policy_info->Init(SubTable(*table, "policy"));
    _corpor_info->Init(SubTable(*table, "corpor"));
    _thing_info->Init(SubTable(*table, "thing"));
    // A repute outside every band (the tables changed since the save) starts again from 0.
    if (!Conf().GetSchoolRepute(_repute)) _repute = 0;
}

void SchoolInfo::Pack(Base::JsonWriter& out) const
{
    // The keys are written in alphabetical order and must match those LoadSaved reads. A new field
    // belongs in Reset, LoadSaved and here.
    out.OpenObject();
    out.Key("activity");
    _activity_info->Pack(out);
    out.Member("area", _area);
    out.Member("break", _break);
    out.Member("check", _check);
    out.Key("corpor");
    _corpor_info->Pack(out);
    out.Key("course");
    _course_info->Pack(out);
    out.Key("enroll");
    _enroll_info->Pack(out);
    out.Member("expend_flag", _expend_flag);
    out.Member("guide", _guide);
    out.Key("hardware");
    _hardware_info->Pack(out);
    out.Member("level", _level);
    out.Member("money", _money);
    out.Member("month_loan", _month_loan);
    out.Member("name", _name);
    out.Member("organise_feel", _organise_feel);
    out.Key("policy");
    _policy_info->Pack(out);
    out.Member("prestige", _prestige);
    out.Member("repute", _repute);
    out.Member("rest_loan", _rest_loan);
    out.Key("student");
    _student_info->Pack(out);
    out.Member("student_feel", _student_feel);
    out.Member("teach", _teach);
    out.Key("teacher");
    _teacher_info->Pack(out);
    out.Member("teacher_feel", _teacher_feel);
    out.Key("thing");
    _thing_info->Pack(out);
    out.CloseObject();
}

void SchoolInfo::OnDayChange()
{
    // No growth outside teaching time or while an activity is running; nothing is gathered on such
    // days.
    if (!_teach || _activity_info->IsActiving()) return;
    DayEffects& day = *_day_effects;
    _teacher_info->CollectEffects(day.teacher);
    _hardware_info->CollectEffects(day.hardware);
    _corpor_info->CollectEffects(day.corpor);
    // Set only after the three school-wide sources are complete, since from here on GetEffect
    // reads the sums. Policies and courses are still gathered per class on demand.
    day.active = true;
    // Dropped however the day ends: outside the growth steps the sources may change at any time.
    struct Drop {
        DayEffects& effects;
        // Runs on an exception from a growth step too; otherwise GetEffect would go on answering
        // from this day's sums, and the next day would add to them.
        ~Drop()
        {
            effects.active = false;
            effects.Clear();
        }
    } drop{day};
    _teacher_info->CalcTeachGrow();
    _student_info->CalcStudyGrow();
    _student_info->CalcSkillGrow();
    _student_info->CalcQualtGrow();
    _student_info->CalcEmotnGrow();
}

void SchoolInfo::TeachStart(bool new_year)
{
    // The year change precedes the emotion reset, so the reset works on the student body as it
    // stands in the new year.
    if (new_year) _student_info->EnterNewYear();
    _student_info->ResetEmotion();
    // From the next day change on, OnDayChange runs the growth steps until TeachStop clears the
    // flag.
    _teach = true;
}

void SchoolInfo::TeachStop()
{
    // Day figures and emotion are reset at the end of teaching; TeachStart resets the emotion
    // again but not the day figures.
    _student_info->ResetDayInfo();
    _student_info->ResetEmotion();
    _teach = false;
}

} // namespace Velmora::Data
