/*
 * Keeps the students as a dictionary of current classes and one of past classes, and derives
 * counts, growth, scores and random awards from them. EnterEnroll puts a new class at Grade0; each
 * EnterNewYear moves the classes one key up and the one at Grade3 into the history. Daily growth
 * reaches classes through ForGrowing, while achievement totals gather current and past classes
 * through ForCounted and feed the score and prestige sums. The quality of past classes is held as
 * a derived figure that the story and donation draws read, so it is recomputed when a year turns
 * and at the end of a load.
 */
#include "Scripts/Data/StudentInfo.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/TeacherInfo.h"

namespace Velmora::Data {

using Base::HashCodeTool;
using Base::WrapAdd;
using Base::WrapDiv;
using Base::WrapMul;
using Base::WrapSub;

namespace {

// Looks up without inserting, so asking for an absent key leaves no zero entry behind in a
// dictionary that is later saved.
std::int32_t ValueOr0(const std::map<std::int32_t, std::int32_t>& dict, std::int32_t key)
{
    auto it = dict.find(key);
    return it != dict.end() ? it->second : 0;
}

// The dividing line between the two kinds of count: where a caller passes flag as false, or the
// method takes no flag and leaves such classes out, this test decides.
bool PastExam(const GradeInfo& grade) { return grade.HTestData().State() == HTestState::Over; }

} // namespace

// --- StudentData ---

std::int32_t StudentData::GetStudent(StudentSkill skill) const
{
    return ValueOr0(_skill_dict, static_cast<std::int32_t>(skill));
}

// Raises the skill's count and the level's total by the same amount, so the two stay in step. A
// skill not yet present starts from 0, and a count of 0 or less is refused before an entry is
// made.
bool StudentData::AppendStudent(StudentSkill skill, std::int32_t count)
{
    if (count <= 0) return false;
    std::int32_t& n = _skill_dict[static_cast<std::int32_t>(skill)];
    n = WrapAdd(n, count);
    _count = WrapAdd(_count, count);
    return true;
}

// All or nothing: with 3 students of the skill, a request for 4 returns false and changes neither
// figure. A skill that drops to 0 keeps its entry.
bool StudentData::RemoveStudent(StudentSkill skill, std::int32_t count)
{
    auto it = _skill_dict.find(static_cast<std::int32_t>(skill));
    if (count <= 0 || it == _skill_dict.end() || it->second < count) return false;
    it->second -= count;
    // A saved count far below 0 stays at the bottom rather than wrapping round to a full level.
    _count = Base::SatSub(_count, count);
    return true;
}

// Moves students between two skills of one level, so the level's total is left alone. Everything
// is checked before the first write, so a refusal changes nothing.
bool StudentData::ChangeStudent(StudentSkill src_skill, StudentSkill tar_skill, std::int32_t count)
{
    auto it = _skill_dict.find(static_cast<std::int32_t>(src_skill));
    if (src_skill == tar_skill || count <= 0 || it == _skill_dict.end() || it->second < count) return false;
    it->second -= count;
    // Creating the target entry here does not disturb the source, as insertion into a map keeps
    // its iterators and references valid.
    std::int32_t& target = _skill_dict[static_cast<std::int32_t>(tar_skill)];
    target = WrapAdd(target, count);
    return true;
}

// Takes the larger of the stored total and the sum of the skill counts above 0, since loaded
// values need not agree. With a total of 5 and skills of 4, 3 and -2, the sum is 7 and so is the
// result. The sum is 64-bit so that many large counts cannot overflow it.
std::int64_t StudentData::Heads() const
{
    std::int64_t skilled = 0;
    for (const auto& [skill, n] : _skill_dict) skilled += std::max(n, 0);
    return std::max<std::int64_t>(_count, skilled);
}

// Heads can exceed the 32-bit range, so it is held to INT32_MAX before the cast, which would
// otherwise change the value.
void StudentData::TakeCounts(SavedForm::SavedCounts& counts) const
{
    // A study move or an incident takes as many of a skill into another level as the skill's
    // count says, whatever the level holds, and the exams draw a score for each student of a
    // level: the heads are what the class's bound must hold. A count below 0 with no skill count
    // above 0 draws nothing.
    counts.Take(static_cast<std::int32_t>(std::min<std::int64_t>(Heads(), INT32_MAX)));
}

void StudentData::Init(const Base::Table* table)
{
    // A null table leaves the level as it stands, unlike the medal and story data below, which a
    // null table empties.
    if (table == nullptr) return;
    _skill_dict.clear();
    SavedForm::Load(*table, "count", _count);
    // A level or skill the tables lack is taken as saved: the steps that walk the tables' levels
    // and skills pass its students over, and they count in their class.
    SavedForm::Load(*table, "level", _level);
    HashCodeTool::Decode(SavedForm::SubTable(*table, "skilldict"), _skill_dict);
}

void StudentData::Pack(Base::JsonWriter& out) const
{
    out.OpenObject();
    out.Member("count", _count);
    out.Member("level", _level);
    out.Key("skilldict");
    HashCodeTool::Write(out, _skill_dict);
    out.CloseObject();
}

// --- MedalData and StoryData ---

void MedalData::AddCount(std::int32_t medal_id, std::int32_t count)
{
    // The first medal of an id starts from the 0 that the lookup creates.
    _medal_dict[medal_id] = WrapAdd(_medal_dict[medal_id], count);
}

std::int32_t MedalData::GetCount(std::int32_t medal_id) const { return ValueOr0(_medal_dict, medal_id); }

std::int32_t MedalData::TotalCount() const
{
    std::int32_t total = 0;
    for (const auto& [id, n] : _medal_dict) total = WrapAdd(total, n);
    return total;
}

void MedalData::Init(const Base::Table* table)
{
    // Cleared before the null test, so loading from a null table leaves no medals. StoryData
    // follows the same order.
    Reset();
    if (table != nullptr) HashCodeTool::Decode(SavedForm::SubTable(*table, "medal"), _medal_dict);
}

void MedalData::Pack(Base::JsonWriter& out) const
{
    out.OpenObject();
    out.Key("medal");
    HashCodeTool::Write(out, _medal_dict);
    out.CloseObject();
}

void StoryData::Init(const Base::Table* table)
{
    Reset();
    if (table != nullptr) HashCodeTool::Decode(SavedForm::SubTable(*table, "story"), _story_dict);
}

void StoryData::Pack(Base::JsonWriter& out) const
{
    out.OpenObject();
    out.Key("story");
    HashCodeTool::Write(out, _story_dict);
    out.CloseObject();
}

// --- StudentInfo: counts ---

StudentInfo::StudentInfo(SchoolInfo& school) : CommonInfo(school) {}

// Defined here, where GradeInfo is a complete type, as destroying the owned classes requires.
StudentInfo::~StudentInfo() = default;

// With flag true a class is found whatever its exam state; with false a class whose exam is over
// counts as absent. The result is null in both cases of absence, so callers must test it. The
// dictionary keeps ownership.
GradeInfo* StudentInfo::GetGradeInfo(std::int32_t grade, bool flag) const
{
    auto it = _cur_grade_dict.find(grade);
    if (it == _cur_grade_dict.end()) return nullptr;
    if (!flag && PastExam(*it->second)) return nullptr;
    return it->second.get();
}

// An absent class and, with flag false, one past its exam both read as 0. The level and skill
// counts below work the same way.
std::int32_t StudentInfo::GradeCount(std::int32_t grade, bool flag) const
{
    const GradeInfo* info = GetGradeInfo(grade, flag);
    return info != nullptr ? info->TotalCount() : 0;
}

std::int32_t StudentInfo::GradeLevelCount(std::int32_t grade, std::int32_t level, bool flag) const
{
    const GradeInfo* info = GetGradeInfo(grade, flag);
    return info != nullptr ? info->GetLevelCount(level) : 0;
}

std::int32_t StudentInfo::GradeSkillCount(std::int32_t grade, StudentSkill skill, bool flag) const
{
    const GradeInfo* info = GetGradeInfo(grade, flag);
    return info != nullptr ? info->GetSkillCount(skill) : 0;
}

std::int32_t StudentInfo::LevelCount(std::int32_t level, bool flag) const
{
    std::int32_t total = 0;
    for (const auto& [key, grade] : _cur_grade_dict)
        if (flag || !PastExam(*grade)) total = WrapAdd(total, grade->GetLevelCount(level));
    return total;
}

// Leaves out classes past their exam, whereas TotalCount takes every current class. This is the
// figure that RefreshCount sends to listeners.
std::int32_t StudentInfo::TotalCount1() const
{
    std::int32_t total = 0;
    for (const auto& [key, grade] : _cur_grade_dict)
        if (!PastExam(*grade)) total = WrapAdd(total, grade->TotalCount());
    return total;
}

std::int32_t StudentInfo::TotalCount() const
{
    std::int32_t total = 0;
    for (const auto& [key, grade] : _cur_grade_dict) total = WrapAdd(total, grade->TotalCount());
    return total;
}

// While enrolment is flagged, the planned intake stands in for the Grade0 class's own count, so
// the two are not added together. The plan counts only if a Grade0 class exists; the other classes
// count until their exam is over.
std::int32_t StudentInfo::ExpectCount() const
{
    const Data::EnrollInfo& enroll = School().EnrollInfo();
    std::int32_t total = 0;
    for (const auto& [key, grade] : _cur_grade_dict) {
        if (key == GradeType::Grade0 && enroll.EnrollFlag()) total = WrapAdd(total, enroll.PlanCount());
        else if (!PastExam(*grade)) total = WrapAdd(total, grade->TotalCount());
    }
    return total;
}

float StudentInfo::TotalEmotn() const
{
    // Not a sum or an average: the first class in the dictionary's order that is not past its exam
    // gives the value. With no such class the result is 0.
    for (const auto& [key, grade] : _cur_grade_dict)
        if (!PastExam(*grade)) return grade->GetEmotnPoint();
    return 0.0f;
}

std::int32_t StudentInfo::GetSkill(std::int32_t skill) const { return ValueOr0(_skill_dict, skill); }

// --- StudentInfo: changes ---

template <typename Fn>
void StudentInfo::ForGrowing(Fn fn)
{
    // Growth is limited to Grade1 to Grade3 with an exam state of None, so the Grade0 class,
    // classes under other keys and classes that have entered any other exam state are passed over.
    // The callback must not add or erase classes, as the dictionary is being walked.
    for (auto& [key, grade] : _cur_grade_dict)
        if (key >= GradeType::Grade1 && key <= GradeType::Grade3 && grade->HTestData().State() == HTestState::None)
            fn(key, *grade);
}

bool StudentInfo::AppendStudent(std::int32_t grade, std::int32_t level, StudentSkill skill, std::int32_t count)
{
    // Looks the class up with flag true, so students can be added even after its exam is over.
    // Listeners are told only once the class has accepted the change.
    GradeInfo* info = GetGradeInfo(grade, true);
    if (count <= 0 || info == nullptr || !info->AppendStudent(level, skill, count)) return false;
    RefreshCount();
    return true;
}

bool StudentInfo::RemoveStudent(std::int32_t grade, std::int32_t level, StudentSkill skill, std::int32_t count)
{
    GradeInfo* info = GetGradeInfo(grade, true);
    if (count <= 0 || info == nullptr || !info->RemoveStudent(level, skill, count)) return false;
    RefreshCount();
    return true;
}

bool StudentInfo::ChangeStudent(std::int32_t grade, std::int32_t level, StudentSkill src_skill, StudentSkill tar_skill,
                                std::int32_t count)
{
    GradeInfo* info = GetGradeInfo(grade, true);
    if (src_skill == tar_skill || count <= 0 || info == nullptr) return false;
    // Swapping skills leaves the head count as it was, so no count event is raised here, unlike
    // the append and remove above.
    return info->ChangeStudent(level, src_skill, tar_skill, count);
}

void StudentInfo::RefreshCount() const { DoChangeEvent(OnCountChange, TotalCount1()); }

// Adds to the school's own tally by skill, which is kept apart from the skill counts inside the
// classes. SkillWithAlumni joins this tally with the past classes.
void StudentInfo::AddSkill(std::int32_t skill, std::int32_t count)
{
    _skill_dict[skill] = WrapAdd(_skill_dict[skill], count);
}

void StudentInfo::EnterEnroll()
{
    // The class is created with the current year and initialised before it enters the dictionary.
    // A class already at Grade0 is replaced and destroyed.
    auto grade = std::make_unique<GradeInfo>(School(), School().TimeManager().CurrentYear());
    grade->Init();
    _cur_grade_dict.insert_or_assign(GradeType::Grade0, std::move(grade));
}

// Retires the class at Grade3 first, which frees that key for the one below. Classes under keys
// other than Grade0 to Grade3 stay where they are.
void StudentInfo::EnterNewYear()
{
    if (auto top = _cur_grade_dict.find(GradeType::Grade3); top != _cur_grade_dict.end()) {
        // The index is read before the pointer is moved away, as it becomes the key in the
        // history.
        const std::int32_t year = top->second->GradeIndex();
        _his_grade_dict.insert_or_assign(year, std::move(top->second));
        // Pack reuses a past class's text once written, so text left under this index from an
        // earlier class has to go or it would be saved in place of the new one.
        _his_text.erase(year);
        _cur_grade_dict.erase(top);
    }
    // Runs from the top down so that each class moves into a key just vacated. Going up instead,
    // the class at Grade0 would overwrite the one at Grade1 and then be carried on by the
    // following steps. A missing class simply leaves a gap one key higher.
    for (std::int32_t key = GradeType::Grade2; key >= GradeType::Grade0; --key) {
        auto it = _cur_grade_dict.find(key);
        if (it == _cur_grade_dict.end()) continue;
        std::unique_ptr<GradeInfo> grade = std::move(it->second);
        _cur_grade_dict.erase(it);
        _cur_grade_dict.insert_or_assign(key + 1, std::move(grade));
    }
    // Must follow the move into the history, so that the class just retired is part of the sum.
    _his_qualt = GetHisQualt();
}

void StudentInfo::ResetEmotion()
{
    for (auto& [key, grade] : _cur_grade_dict) grade->SetEmotnPoint(0.0f);
}

void StudentInfo::ResetDayInfo()
{
    for (auto& [key, grade] : _cur_grade_dict) grade->ResetDayInfo();
}

// Scales points above 0 and leaves the rest untouched, since shrinking a negative value would
// raise it. With percent 30, keep is 70 and 50 points become 35.
void StudentInfo::ReduceEmotion(std::int32_t percent)
{
    const float keep = static_cast<float>(WrapSub(100, percent));
    for (auto& [key, grade] : _cur_grade_dict)
        if (grade->GetEmotnPoint() > 0.0f) grade->SetEmotnPoint(grade->GetEmotnPoint() * keep / 100.0f);
}

void StudentInfo::GenerateScore(std::int32_t id, std::int32_t year)
{
    ForGrowing([&](std::int32_t key, GradeInfo& grade) { grade.GenerateScore(id, year, key); });
}

// Applies a one-off change to the growing classes; codes other than the three here do nothing. The
// second argument is false, while the daily growth steps pass true to the same update methods.
void StudentInfo::AddValue(std::int32_t type, std::int32_t value)
{
    const float v = static_cast<float>(value);
    switch (type) {
    case ValueType::StudentQualt: ForGrowing([v](std::int32_t, GradeInfo& g) { g.UpdQualtPoint(v, false); }); break;
    case ValueType::StudentEmotn: ForGrowing([v](std::int32_t, GradeInfo& g) { g.UpdEmotnPoint(v, false); }); break;
    case ValueType::StudentStudy: ForGrowing([v](std::int32_t, GradeInfo& g) { g.UpdStudyPoint(v, false); }); break;
    default: break;
    }
}

// Emotn is returned as it stands, while qualt and study points are projected to a year's end. Only
// study uses level. An absent class, one past its exam or an unknown type gives 0 before any table
// is read.
std::int64_t StudentInfo::GetValue(std::int32_t type, std::int32_t grade, std::int32_t level) const
{
    const GradeInfo* info = GetGradeInfo(grade, false);
    if (info == nullptr) return 0;
    if (type == ValueType::StudentEmotn) return Base::ToInt64(info->GetEmotnPoint());
    float points = 0.0f;
    if (type == ValueType::StudentQualt) points = info->GetQualtPoint();
    else if (type == ValueType::StudentStudy) points = info->GetTotalStudy(level);
    else return 0;
    // Project the points gathered over the study days so far onto the whole school year.
    const auto& grade_row = *Conf().StudentGrades.Get(grade);
    const auto& month_row = *Conf().SchoolMonths.Get(School().TimeManager().CurrentMonth());
    // Days so far are the class's start day, the month's study days and the current day, the last
    // capped by the class's days for that month. With 200, 40 and day 12 under a cap of 10, that
    // makes 250.
    const std::int32_t days = WrapAdd(WrapAdd(grade_row.start_day, month_row.study_day),
                                      std::min(School().TimeManager().CurrentDay(), month_row.grade_days.Get(grade)));
    // Before the first study day there is nothing to project.
    if (days == 0) return 0;
    // Continuing with 250 days, 50 points and a total of 600 days give 50 / 250 * 600 = 120. The
    // division is done in floating point, and the result becomes an integer only at the end.
    return Base::ToInt64(points / static_cast<float>(days) * static_cast<float>(grade_row.total_day));
}

// --- StudentInfo: daily growth ---

void StudentInfo::CalcStudyGrow()
{
    // Sums ten products of growth and time. The effect ids for growth and for time must each run
    // in sequence from their 0 id, as the loop reaches them by adding i.
    const SchoolInfo& school = School();
    ForGrowing([&school](std::int32_t key, GradeInfo& grade) {
        auto effect = [&](std::int32_t id) { return school.GetEffect(key, id); };
        const float g0 = effect(Conf::EffectType::StudyGrow0R);
        float sum = 0.0f;
        // Index 0 stands outside the loop because its growth is already the shared base; inside,
        // g0 would be added to itself.
        sum = sum + g0 * effect(Conf::EffectType::StudyTime0) / 700.0f;
        // Each further term adds the shared growth to its own before multiplying by its time. With
        // g0 at 100, its own growth at 40 and a time of 5, the term is 140 * 5 / 700 = 1.
        for (std::int32_t i = 1; i <= 9; ++i)
            sum = sum +
                  (g0 + effect(Conf::EffectType::StudyGrow0R + i)) * effect(Conf::EffectType::StudyTime0 + i) / 700.0f;
        grade.UpdStudyPoint(sum, true);
    });
}

void StudentInfo::CalcSkillGrow()
{
    // Unlike the study sum, both growth and time have a shared part here, and each skill is
    // updated on its own. With growth 50 + 20 and time 3 + 7, the skill gains 70 * 10 / 700 = 1.
    // The skill ids also rely on running in sequence.
    const SchoolInfo& school = School();
    ForGrowing([&school](std::int32_t key, GradeInfo& grade) {
        auto effect = [&](std::int32_t id) { return school.GetEffect(key, id); };
        const float t0 = effect(Conf::EffectType::SkillTime0);
        const float g0 = effect(Conf::EffectType::SkillGrow0R);
        for (std::int32_t s = 1; s <= 15; ++s)
            grade.UpdSkillPoint(s, (g0 + effect(Conf::EffectType::SkillGrow0R + s)) *
                                       (t0 + effect(Conf::EffectType::SkillTime0 + s)) / 700.0f);
    });
}

void StudentInfo::CalcQualtGrow()
{
    const SchoolInfo& school = School();
    ForGrowing([&school](std::int32_t key, GradeInfo& grade) {
        grade.UpdQualtPoint(school.GetEffect(key, Conf::EffectType::StudentQualt), true);
    });
}

void StudentInfo::CalcEmotnGrow()
{
    const SchoolInfo& school = School();
    ForGrowing([&school](std::int32_t key, GradeInfo& grade) {
        const float p = school.GetEffect(key, Conf::EffectType::StudentPress);
        const float r = school.GetEffect(key, Conf::EffectType::StudentPressR);
        const std::int32_t press = Conf().StudentGrades.Get(key)->press_point;
        // r raises p as a percentage before the class's press figure is taken off. With p 70, r 10
        // and press 6, this is 70 * 1.1 / 7 = 11, less 6, over 10 = 0.5. When the first part is
        // below press, the change is negative.
        const float m = (p * (r / 100.0f + 1.0f) / 7.0f - static_cast<float>(press)) / 10.0f;
        grade.UpdEmotnPoint(m, true);
    });
}

// --- StudentInfo: achievements ---

template <typename Fn>
void StudentInfo::ForCounted(std::int32_t year_limit, Fn fn) const
{
    // Current classes count whatever the limit; it applies to past classes only, and a negative
    // limit admits all of those. In year 10 with a limit of 3, a past class with index 7 counts
    // and one with index 6 does not.
    for (const auto& [key, grade] : _cur_grade_dict) fn(*grade);
    const std::int32_t year = School().TimeManager().CurrentYear();
    for (const auto& [index, grade] : _his_grade_dict)
        if (year_limit < 0 || WrapSub(year, grade->GradeIndex()) <= year_limit) fn(*grade);
}

// Counts classes that hold a first, not students, so a class adds at most 1.
std::int32_t StudentInfo::GetTotalFirst(std::int32_t year_limit) const
{
    std::int32_t total = 0;
    ForCounted(year_limit, [&](const GradeInfo& g) {
        if (g.HTestData().First()) total = WrapAdd(total, 1);
    });
    return total;
}

std::int32_t StudentInfo::GetTotalAdmit(std::int32_t level, std::int32_t year_limit) const
{
    std::int32_t total = 0;
    ForCounted(year_limit, [&](const GradeInfo& g) { total = WrapAdd(total, g.HTestData().GetAdmit(level)); });
    return total;
}

std::int32_t StudentInfo::GetTotalCtest(std::int32_t id, std::int32_t year_limit) const
{
    std::int32_t total = 0;
    ForCounted(year_limit, [&](const GradeInfo& g) { total = WrapAdd(total, g.CTestData().GetCount(id)); });
    return total;
}

std::int32_t StudentInfo::GetTotalUniv(std::int32_t id, std::int32_t year_limit) const
{
    std::int32_t total = 0;
    ForCounted(year_limit, [&](const GradeInfo& g) { total = WrapAdd(total, g.HTestData().GetUniv(id)); });
    return total;
}

// Adds each past class's qualt points and, for every university entry, its students times that
// university's quality limit: 3 students at a limit of 20 add 60. Every university id found in a
// past class needs a row in the table, as the row is read without a test.
std::int32_t StudentInfo::GetHisQualt() const
{
    float total = 0.0f;
    for (const auto& [index, grade] : _his_grade_dict) {
        total = total + grade->GetQualtPoint();
        for (const auto& [id, students] : grade->HTestData().UnivDict())
            total = total + static_cast<float>(WrapMul(students, Conf().StudentUnivs.Get(id)->quality_limit));
    }
    return Base::ToInt32(total);
}

namespace {

// Admissions weighted per row in hundredths, each row's division truncated on its own.
std::int32_t AdmitSum(const StudentInfo& students, std::int32_t year_limit, bool prestige)
{
    std::int32_t total = 0;
    for (const auto& row : Conf().StudentAdmits) {
        const std::int32_t per = prestige ? row->per_prestige : row->per_score;
        // With per at 50, 3 admissions give 150 / 100 = 1. Two such rows give 2, not the 3 that
        // dividing their joint sum would give.
        total = WrapAdd(total, WrapDiv(WrapMul(students.GetTotalAdmit(row->level, year_limit), per), 100));
    }
    return total;
}

// Walks the table rather than the results, so only contests that have a row can add to the sum.
std::int32_t CtestSum(const StudentInfo& students, std::int32_t year_limit, bool prestige)
{
    std::int32_t total = 0;
    for (const auto& [id, row] : Conf().StudentCtests)
        total =
            WrapAdd(total, WrapMul(students.GetTotalCtest(row->id, year_limit), prestige ? row->prestige : row->score));
    return total;
}

// A medal counts as often as it was won, a story once at most. No year limit applies to either.
std::int32_t NotableSum(const StudentInfo& students, bool prestige)
{
    std::int32_t total = 0;
    for (const auto& [id, row] : Conf().StudentMedals)
        total = WrapAdd(total, WrapMul(students.MedalData().GetCount(row->id), prestige ? row->prestige : row->score));
    for (const auto& [id, row] : Conf().StudentStorys)
        if (students.StoryData().IsExist(row->id)) total = WrapAdd(total, prestige ? row->prestige : row->score);
    return total;
}

// Limits the sum from above only, so a negative sum passes through. The kind must have a row in
// the table.
std::int32_t Capped(std::int32_t kind, std::int32_t sum)
{
    return std::min(sum, Conf().PrestigeRadio2s.Get(kind)->max);
}

} // namespace

// Scores look at all years, which is what -1 asks for, and are not capped. The prestige versions
// below use the year limit and maximum of their table row.
std::int32_t StudentInfo::CalcHtestScore() const
{
    const std::int32_t firsts = WrapMul(GetTotalFirst(-1), Conf().SchoolParam("FirstScore"));
    return WrapAdd(firsts, AdmitSum(*this, -1, false));
}

std::int32_t StudentInfo::CalcCtestScore() const { return CtestSum(*this, -1, false); }

std::int32_t StudentInfo::CalcNotableScore() const { return NotableSum(*this, false); }

std::int32_t StudentInfo::CalcHtestPrestige() const
{
    const std::int32_t years = Conf().PrestigeRadio2s.Get(PrestigeType::Hightest)->year_limit;
    const std::int32_t firsts = WrapMul(GetTotalFirst(years), Conf().SchoolParam("FirstPrestige"));
    // The cap is applied to admissions and firsts together, so a high value in one leaves less
    // room for the other.
    return Capped(PrestigeType::Hightest, WrapAdd(AdmitSum(*this, years, true), firsts));
}

std::int32_t StudentInfo::CalcCtestPrestige() const
{
    const std::int32_t years = Conf().PrestigeRadio2s.Get(PrestigeType::Contest)->year_limit;
    return Capped(PrestigeType::Contest, CtestSum(*this, years, true));
}

std::int32_t StudentInfo::CalcNotablePrestige() const { return Capped(PrestigeType::Notable, NotableSum(*this, true)); }

// --- StudentInfo: contest, medal, story and donation draws ---

std::int32_t StudentInfo::SkillWithAlumni(std::int32_t skill) const
{
    // Starts from the school's own tally and adds the skill counts of past classes; students in
    // current classes are not read from their classes here.
    std::int32_t total = GetSkill(skill);
    for (const auto& [index, grade] : _his_grade_dict)
        total = WrapAdd(total, grade->GetSkillCount(static_cast<StudentSkill>(skill)));
    return total;
}

// Draws a number of awards from the class's students of the contest's skill and the teachers
// counted for it. Having no such students or no such teachers ends it with 0, and the first test
// also keeps s from being a zero divisor.
std::int32_t StudentInfo::GenerateCtest(std::int32_t grade, const Conf::StudentCtest& conf) const
{
    const std::int32_t s = GradeSkillCount(grade, static_cast<StudentSkill>(conf.skill), true);
    if (s == 0) return 0;
    const auto& c = *Conf().StudentCcalcs.Get(conf.id).Get(grade);
    const std::int32_t t = School().TeacherInfo().SubjectLevelCount(conf.skill, Conf().SchoolParam("TeacherSLevel"));
    if (t == 0) return 0;
    // The teachers' effect is spread over the students and held to the total weight. With 2
    // teachers, a rate of 100 and 10 students, this is 200 / 10 = 20.
    const std::int32_t up = std::min(c.total_weight, WrapDiv(WrapMul(t, c.up_rate), s));
    const std::int32_t down = std::min(c.total_weight, WrapDiv(WrapMul(t, c.down_rate), s));
    // The upper bound of Random is not drawn, so equal bounds would leave an empty range and are
    // answered directly.
    const std::int32_t a = up == down ? up : Conf::ConfManager::Random(down, up);
    // Turns the drawn weight into students: 10 students at weight 20 of 100 give 2. A total weight
    // of 0 gives 0 instead of a division by zero.
    const std::int32_t b = c.total_weight == 0 ? 0 : WrapDiv(WrapMul(s, a), c.total_weight);
    const std::int32_t m = std::min(b, c.max_count);
    // Below half the maximum, the computed number is the result; from half upwards a new draw
    // decides. With a maximum of 10, m = 3 returns 3, while m = 6 draws from 5 to 10, the added 1
    // making 10 reachable.
    if (m < c.max_count / 2) return m;
    return Conf::ConfManager::Random(c.max_count / 2, WrapAdd(c.max_count, 1));
}

bool StudentInfo::GenerateMedal(const Conf::StudentMedal& conf) const
{
    // Each medal already won uses up loop students of the skill. With 130 students, 2 medals and a
    // loop of 50, 30 remain. None left means no medal, and a full loop or more means a certain
    // one.
    const std::int32_t a = WrapSub(SkillWithAlumni(conf.skill), WrapMul(_medal_data.GetCount(conf.id), conf.loop));
    if (a <= 0) return false;
    if (a >= conf.loop) return true;
    // With 30 remaining and a total weight of 100, the draws 0 to 29 win.
    return Conf::ConfManager::Random(0, conf.total_weight) < a;
}

// Returns the id of a story to tell, or -1 when none qualifies or the final draw fails. It only
// chooses: marking the story as told is not done here.
std::int32_t StudentInfo::GenerateStory(std::int32_t skill, const Conf::RecordList<Conf::StudentStory>& confs) const
{
    std::int32_t h = _his_qualt;
    std::int32_t a = SkillWithAlumni(skill);
    const std::int32_t year = School().TimeManager().CurrentYear();
    // Stories already told use up the skill and quality they needed.
    for (const auto& story : confs) {
        if (!_story_data.IsExist(story->id)) continue;
        a = WrapSub(a, story->skill_down);
        h = WrapSub(h, story->qualt_limit);
    }
    // Gathered after the loop above has finished, so every candidate is measured against what all
    // the told stories left over, whatever their order in the list.
    std::vector<const Conf::StudentStory*> candidates;
    for (const auto& story : confs)
        if (story->start_year <= year && story->skill_down <= a && story->qualt_limit <= h &&
            !_story_data.IsExist(story->id))
            candidates.push_back(story.get());
    // Tested before the draw, which would otherwise have an empty range to pick an index from.
    if (candidates.empty()) return -1;
    const Conf::StudentStory& chosen = *candidates[static_cast<std::size_t>(
        Conf::ConfManager::Random(0, static_cast<std::int32_t>(candidates.size())))];
    if (a >= chosen.skill_up) return chosen.id;
    // Between the two skill bounds the chance grows with the surplus. With bounds 20 and 60 and 35
    // left, the draw from 0 to 59 must fall below 15. Exactly at the lower bound it cannot
    // succeed.
    return Conf::ConfManager::Random(0, chosen.skill_up) < WrapSub(a, chosen.skill_down) ? chosen.id : -1;
}

std::int32_t StudentInfo::GenerateDonate() const
{
    const std::int32_t m = School().GetMoney(MoneyType::Type1);
    // The first band that holds the quality decides, both ends included. The amount is divided by
    // 100 before the ratio is applied, so 250 at a ratio of 30 gives 2 * 30 = 60, not 75. A
    // quality outside every band gives the full amount.
    for (const auto& row : Conf().SchoolQualts)
        if (row->down_limit <= _his_qualt && _his_qualt <= row->up_limit) return WrapMul(row->wish_ratio, m / 100);
    return m;
}

void StudentInfo::StoryHandle()
{
    // The cool-down has a single bound, so the draw always gives it.
    const std::int32_t days = Conf().SchoolParam("StoryCDMin");
    // The bound is raised by 1 because Random leaves its upper end out. Dayhandle then counts the
    // days down.
    _story_cd = Conf::ConfManager::Random(days, WrapAdd(days, 1));
}

// --- StudentInfo: hooks and saved form ---

void StudentInfo::Dayhandle()
{
    // Stops at 0, so a finished cool-down does not run on into negative days.
    if (_story_cd > 0) --_story_cd;
}

void StudentInfo::Reset()
{
    _his_qualt = 0;
    _story_cd = 0;
    _skill_dict.clear();
    _cur_grade_dict.clear();
    _his_grade_dict.clear();
    // Saved texts go together with the past classes they describe, or Pack could write an old text
    // for a later class with the same index.
    _his_text.clear();
}

// Reset does not touch the medal and story data, so a fresh start initialises them separately.
void StudentInfo::Init()
{
    Reset();
    _medal_data.Init();
    _story_data.Init();
}

// A value that is not an object still yields a class, initialised from null, so the caller always
// gets something to store.
std::unique_ptr<GradeInfo> StudentInfo::LoadGrade(const Base::Value& value)
{
    auto grade = std::make_unique<GradeInfo>(School());
    grade->Init(value.is_object() ? &value : nullptr);
    return grade;
}

void StudentInfo::Init(const Base::Table* table)
{
    Reset();
    if (table == nullptr) return;
    _medal_data.Init(SavedForm::SubTable(*table, "medal"));
    _story_data.Init(SavedForm::SubTable(*table, "story"));
    SavedForm::Load(*table, "story_cd", _story_cd);
    if (const Base::Table* cur = SavedForm::SubTable(*table, "curdict")) {
        // Counted before any class is taken, as the bound is on what taking them costs.
        std::vector<std::pair<std::int32_t, const Base::Value*>> classes;
        std::size_t others = 0;
        for (const auto& [key, value] : cur->items()) {
            const auto grade_key = Base::ParseInt32(key);
            // One unreadable key stops the whole load. Reset has run by then, so this part is left
            // only partly filled when the error is raised.
            if (!grade_key) throw Base::ValueError("saved class key \"" + key + "\" is not an integer");
            classes.emplace_back(*grade_key, &value);
            if (*grade_key < GradeType::Grade0 || *grade_key > GradeType::Grade3) ++others;
        }
        SavedForm::Require(others <= kMaxCurClasses, "current classes under keys other than 0 to 3 number " +
                                                         std::to_string(others) + ", more than a save may hold");
        // A key other than 0 to 3 is taken as saved: that class neither grows nor moves up, and
        // counts among the students.
        for (const auto& [key, value] : classes) _cur_grade_dict.insert_or_assign(key, LoadGrade(*value));
    }
    if (const Base::List* his = SavedForm::SubList(*table, "hisdict")) {
        SavedForm::Require(his->size() <= kMaxPastClasses,
                           "past classes number " + std::to_string(his->size()) + ", more than a save may hold");
        for (const Base::Value& value : *his) {
            auto grade = LoadGrade(value);
            // The key comes from the class itself, as the saved list carries none. It can be read
            // only after the class has loaded, and of two classes with the same index the later
            // one stays.
            const std::int32_t index = grade->GradeIndex();
            _his_grade_dict.insert_or_assign(index, std::move(grade));
            _his_text.erase(index);
        }
    }
    HashCodeTool::Decode(SavedForm::SubTable(*table, "skills"), _skill_dict);
    // The figure is not among the saved members, so it is derived again, after the past classes it
    // sums are in place.
    _his_qualt = GetHisQualt();
}

// Writes current classes under their keys but past ones as a plain list, matching what Init reads.
// Past classes are written out once and their text is reused by later saves.
void StudentInfo::Pack(Base::JsonWriter& out) const
{
    out.OpenObject();
    out.Key("curdict");
    out.IntKeyed(_cur_grade_dict, [&](const std::unique_ptr<GradeInfo>& grade) { grade->Pack(out); });
    out.Key("hisdict");
    out.OpenList();
    for (const auto& [index, grade] : _his_grade_dict) {
        // An empty text means not yet written. The reuse holds only while past classes stay
        // unchanged, so code that alters or replaces one must erase its text under the same index.
        std::string& text = _his_text[index];
        if (text.empty()) {
            Base::JsonWriter own(text);
            grade->Pack(own);
        }
        out.Raw(text);
    }
    out.CloseList();
    out.Key("medal");
    _medal_data.Pack(out);
    out.Key("skills");
    HashCodeTool::Write(out, _skill_dict);
    out.Key("story");
    _story_data.Pack(out);
    out.Member("story_cd", _story_cd);
    out.CloseObject();
}

} // namespace Velmora::Data
