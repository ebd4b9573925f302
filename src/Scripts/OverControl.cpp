/*
 * Ends a bankrupt school's game with a written history. Show puts the stage into its Init state,
 * opens the panel and fills it from Summary, which reads the current school and the configuration;
 * the exit button leads home. Summary changes nothing, but it needs a StageManager with a school
 * in place.
 */
#include "Scripts/OverControl.h"

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/GameControl.h"
#include "Scripts/StageManager.h"

using Velmora::Base::Format;

namespace {

// Counts over every graduated class of any year and every current class.
constexpr std::int32_t kAllYears = -1;

} // namespace

void OverControl::Declare(Engine::FieldList& f)
{
    f.Add("ContentText", &OverControl::ContentText);
    f.Method("OnExitClick", &OverControl::OnExitClick);
}

void OverControl::Show()
{
    StageManager::Instance->SetState(StageState::Init);
    gameObject()->SetActive(true);
    ContentText->SetText(Summary());
}

void OverControl::OnExitClick()
{
    StageManager::Instance->SetState(StageState::Init);
    // Without a GameControl in the scene the click only sets the state.
    if (GameControl::Instance) GameControl::Instance->Home();
}

std::string OverControl::Summary()
{
    const auto& conf = Velmora::Conf::ConfManager::Instance();
    const Velmora::Data::SchoolInfo& school = StageManager::Instance->SchoolInfo();
    const Velmora::Data::StudentInfo& students = school.StudentInfo();
    const auto& clock = school.TimeManager();
    std::string text = Format("{0}于{1}年{2}月{3}日破产\n",
                              {school.Name(), clock.CurrentYear(), clock.CurrentMonth(), clock.CurrentDay()});
    // The year counter is one ahead of the years completed: a school that fails in year 6 has
    // lasted 5.
    text += Format("历经{0}载\n", {clock.CurrentYear() - 1});
    text += Format("当前教师{0}人，学生{1}人\n", {school.TeacherInfo().TotalCount(), students.TotalCount()});
    // Dereferenced unchecked, so the school's level must have a row in SchoolLevels.
    text += Format("学校为{0}\n", {conf.SchoolLevels.Get(school.Level())->name});
    text += "剩余人民币" + std::to_string(school.Money()) + "元\n";
    // The achievement lines from here on appear only when there is something to tell, so a
    // short-lived school gets just the facts above.
    if (const std::int32_t firsts = students.GetTotalFirst(kAllYears); firsts > 0)
        text += Format("获得高考状元人数为{0}\n", {firsts});
    // Walking the configuration rather than the school's records gives the lines the order of the
    // table and supplies the names; the loops below do the same.
    for (const auto& [id, univ] : conf.StudentUnivs)
        if (const std::int32_t n = students.GetTotalUniv(id, kAllYears); n > 0)
            text += Format("{0}录取人数为{1}\n", {univ->name, n});
    for (const auto& [id, medal] : conf.StudentMedals)
        if (const std::int32_t n = students.MedalData().GetCount(id); n > 0)
            text += Format("获得{0}人数为{1}\n", {medal->name, n});
    // A story is either present or not, so its line carries no count.
    for (const auto& [id, story] : conf.StudentStorys)
        if (students.StoryData().IsExist(id)) text += "校友" + story->name + "\n";
    for (const auto& [id, ctest] : conf.StudentCtests)
        if (const std::int32_t n = students.GetTotalCtest(id, kAllYears); n > 0)
            text += Format("获得{0}人数为{1}\n", {ctest->name + ctest->vice, n});
    return text;
}
