/*
 * Shows the examination results of one class as a headline with the number of takers and two
 * lists, one by university and one by admission class. ShowData fetches the class once, and both
 * list callbacks read its counts from there while the configuration supplies the names and the row
 * order. Unlike a screen that drops empty entries, this one keeps a row for each configured entry,
 * with 0 where nobody was placed.
 */
#include "Scripts/AdmitControl.h"

#include <string>

#include "Engine/ComponentType.h"
#include "Engine/Text.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/ListControl.h"
#include "Scripts/ListScreen.h"
#include "Scripts/StageManager.h"

void AdmitControl::Declare(Engine::FieldList& f)
{
    ScreenControl::Declare(f);
    f.Add("MsgText", &AdmitControl::MsgText);
    f.Add("LeftList", &AdmitControl::LeftList);
    f.Add("RightList", &AdmitControl::RightList);
}

void AdmitControl::ShowData()
{
    const auto& conf = Velmora::Conf::ConfManager::Instance();
    const Velmora::Data::GradeInfo* grade = StageManager::Instance->SchoolInfo().StudentInfo().GetGradeInfo(3, true);
    // Its opener posts only with a final-year class; without one the screen shows nobody.
    MsgText->SetText("参加高考人数为:" + std::to_string(grade ? grade->TotalCount() : 0));
    // The callback captures locals by reference, so it is valid only while ShowData runs.
    LeftList->LoadData([&](std::int32_t& index, float& height) {
        for (const auto& [id, univ] : conf.StudentUnivs) {
            Engine::GameObject* row = ListRows::Row(*LeftList, index, "Prefab/AdmitItem1");
            ListRows::SetCell(row, 0, univ->name);
            ListRows::SetCell(row, 1, std::to_string(grade ? grade->HTestData().GetUniv(id) : 0));
            ListRows::ShowRow(row, index, height);
        }
    });
    RightList->LoadData([&](std::int32_t& index, float& height) {
        for (const auto& admit : conf.StudentAdmits) {
            Engine::GameObject* row = ListRows::Row(*RightList, index, "Prefab/AdmitItem2");
            ListRows::SetCell(row, 0, admit->name);
            // Counts are looked up by the entry's level, not by its position in the list.
            ListRows::SetCell(row, 1, std::to_string(grade ? grade->HTestData().GetAdmit(admit->level) : 0));
            ListRows::ShowRow(row, index, height);
        }
    });
}
