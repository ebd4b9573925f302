#include "Scripts/Event/TeachTrigger.h"

#include <algorithm>
#include <vector>

#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"

namespace Velmora::Event {

namespace {

using Data::StudentSkill;

// The skills a level move carries; dance and acting (14, 15) never move.
constexpr std::int32_t kLastMovedSkill = 13;

// Entries of n students of one level of a class, taken skill by skill from 0 up; what
// the skills cannot supply is dropped.
void Distribute(const Data::GradeInfo& grade_info, std::int32_t grade, std::int32_t level, std::int32_t n,
                Base::List& out)
{
    for (std::int32_t skill = 0; skill <= kLastMovedSkill && n > 0; ++skill) {
        const std::int32_t c = grade_info.GetLevelSkill(level, static_cast<StudentSkill>(skill));
        if (c < 1) continue;
        const std::int32_t count = std::min(c, n);
        out.push_back(Base::Table{{"grade", grade}, {"level", level}, {"skill", skill}, {"count", count}});
        n -= count;
    }
}

// Students of a level that the unspent points u move past a non-zero limit.
std::int32_t Movers(float u, std::int32_t limit) { return Base::ToInt32(u / static_cast<float>(limit)); }

// A level, drawn by skill_weight among those whose band holds the skill and that still have
// a student without one; nullptr when none has weight.
const Conf::StudentLevel* DrawLevel(const Data::GradeInfo& grade_info, std::int32_t skill)
{
    std::vector<const Conf::StudentLevel*> candidates;
    std::int32_t total = 0;
    for (const auto& [key, level] : Conf().StudentLevels) {
        if (level->skill_down > skill || skill > level->skill_up) continue;
        if (grade_info.GetLevelSkill(level->level, StudentSkill::None) < 1) continue;
        candidates.push_back(level.get());
        total = Base::WrapAdd(total, level->skill_weight);
    }
    if (total <= 0) return nullptr;
    std::int32_t r = Conf::ConfManager::Random(0, total);
    for (const Conf::StudentLevel* level : candidates) {
        if (level->skill_weight > r) return level;
        r = Base::WrapSub(r, level->skill_weight);
    }
    return nullptr;
}

} // namespace

void TeachTrigger::OnWork()
{
    CalcSkillGrow();
    if (_school_info.TimeManager().CurrentDay() == Conf().SchoolParam("StudyUpDay")) CalcStudyGrow();
}

bool TeachTrigger::CalcSkillGrow()
{
    const Data::StudentInfo& students = _school_info.StudentInfo();
    for (const auto& row : Conf().StudentGrade2s) {
        Data::GradeInfo* grade_info = students.GetGradeInfo(row->grade, false);
        if (!grade_info) continue;
        for (const auto& [id, skinfo] : Conf().StudentSkinfos) {
            const auto skill = static_cast<StudentSkill>(skinfo->id);
            if (grade_info->GetSkillPoint(skinfo->id) < static_cast<float>(skinfo->point_limit)) continue;
            if (grade_info->GetSkillCount(skill) >= skinfo->count_limit) continue;
            const Conf::StudentLevel* level = DrawLevel(*grade_info, skinfo->id);
            if (!level) continue;
            grade_info->UpdSkillPoint(skinfo->id, -static_cast<float>(skinfo->point_limit));
            grade_info->ChangeStudent(level->level, StudentSkill::None, skill, 1);
            return true;
        }
    }
    return false;
}

bool TeachTrigger::CalcStudyGrow()
{
    Base::List risers = Base::List::array();
    Base::List fallers = Base::List::array();
    const Data::StudentInfo& students = _school_info.StudentInfo();
    for (const auto& row : Conf().StudentGrade2s) {
        const Data::GradeInfo* grade_info = students.GetGradeInfo(row->grade, false);
        if (!grade_info) continue;
        for (const auto& [key, level] : Conf().StudentLevels) {
            const float u = grade_info->GetUnuseStudy(level->level);
            // A limit of 0 gives no usable count, so that direction of the row is never taken.
            if (level->up_next >= 0 && level->up_limit != 0 && u >= static_cast<float>(level->up_limit))
                Distribute(*grade_info, row->grade, level->level, Movers(u, level->up_limit), risers);
            else if (level->down_next >= 0 && level->down_limit != 0 && u <= static_cast<float>(level->down_limit))
                Distribute(*grade_info, row->grade, level->level, Movers(u, level->down_limit), fallers);
        }
    }
    // Risers go first; the fallers' points stay for the next study day.
    Base::List* moves = !risers.empty() ? &risers : !fallers.empty() ? &fallers : nullptr;
    if (!moves) return false;
    Post(moves == &risers ? "StudyUpWork" : "StudyDownWork", {{"info", std::move(*moves)}});
    return true;
}

void FirstTeachTrigger::OnStart() { Post("FirstTeachStart"); }

void FirstTeachTrigger::OnStop() { Post("FirstTeachStop"); }

void SecondTeachTrigger::OnStart() { Post("SecondTeachStart"); }

void SecondTeachTrigger::OnStop()
{
    if (_school_info.Teach()) Post("SecondTeachStop");
}

} // namespace Velmora::Event
