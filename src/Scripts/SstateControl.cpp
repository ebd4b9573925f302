/*
 * Fills one tab with the growth figures of one class. ListGrade looks the class up in the running
 * school and hands the list a filler that adds five rows from the item prefab, each a name and a
 * value with two decimals.
 */
#include "Scripts/SstateControl.h"

#include <string>

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/ListControl.h"
#include "Scripts/StageManager.h"

namespace {

// A class shown on a tab: it exists and its national examination is not over.
const Velmora::Data::GradeInfo* ShownGrade(std::int32_t grade)
{
    return StageManager::Instance->SchoolInfo().StudentInfo().GetGradeInfo(grade, false);
}

} // namespace

void SstateControl::Declare(Engine::FieldList& f) { GradeTabScreen::Declare(f); }

bool SstateControl::ListGrade(std::int32_t grade)
{
    const Velmora::Data::GradeInfo* info = ShownGrade(grade);
    float total = 0.0f;
    // The filler writes to the local total through a reference, and the return below reads it, so
    // it has to run before LoadData returns.
    ListControl->LoadData([&](std::int32_t& index, float& height) {
        // With no class to show, no row is added and total stays 0, which makes ListGrade answer
        // false.
        if (!info) return;
        const std::pair<const char*, float> figures[] = {
            {"学习成长", info->DayStudy()}, {"素质成长", info->DayQualt()},      {"素质总值", info->GetQualtPoint()},
            {"情绪成长", info->DayEmotn()}, {"情绪总值", info->GetEmotnPoint()},
        };
        for (const auto& [name, value] : figures) {
            Engine::GameObject* row = Row(index, "Prefab/SstateItem");
            SetCell(row, 0, name);
            SetCell(row, 1, Velmora::Base::Format("{0:F2}", {value}));
            ShowRow(row, index, height);
        }
        total = height;
    });
    return total != 0.0f;
}
