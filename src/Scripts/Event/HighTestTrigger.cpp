/*
 * Moves the final-year class through its examination dates by posting the popup events of each
 * step. Scores and admissions are generated before their events are posted, so the handlers find
 * the results in place.
 */
#include "Scripts/Event/HighTestTrigger.h"

#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"

namespace Velmora::Event {

void HighTestBeginTrigger::OnWork() { Post("HighTestBegin"); }

void HighTestEndTrigger::OnWork()
{
    // A second end date after the examination is over finds no class and stays quiet.
    if (_school_info.StudentInfo().GetGradeInfo(3, false)) Post("HighTestEnd");
}

void HighTestScoreTrigger::OnWork()
{
    Data::GradeInfo* grade = _school_info.StudentInfo().GetGradeInfo(3, true);
    if (!grade) return;
    grade->GenerateScore(_school_info.TimeManager().CurrentYear());
    // Asked only after GenerateScore, which produces the scores it depends on.
    if (grade->HTestData().First()) Post("HighTestFirst");
    Post("HighTestScore");
}

void HighTestResultTrigger::OnWork()
{
    Data::GradeInfo* grade = _school_info.StudentInfo().GetGradeInfo(3, true);
    if (!grade) return;
    if (grade->GenerateUniv()) Post("HighTestElite");
    // Posted in this order, after the elite list.
    for (const char* name : {"HighTestResult", "OrganBonus", "HighTestBonus", "HighTestSpread"}) Post(name);
}

} // namespace Velmora::Event
