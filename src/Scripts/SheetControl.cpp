/*
 * Builds a five-row expense list for one month. Show stores the month, the ShowData override
 * passes a row-filling callback to the list, and that callback computes the bill from the school's
 * data and writes one row per amount through ShowItem.
 */
#include "Scripts/SheetControl.h"

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Command/MonthBill.h"
#include "Scripts/ListControl.h"
#include "Scripts/StageManager.h"

void SheetControl::Declare(Engine::FieldList& f)
{
    ListScreen::Declare(f);
    f.Add("TitleText", &SheetControl::TitleText);
}

void SheetControl::Show(std::int32_t month, std::function<void()> close_event)
{
    // Stored before the base class opens the screen, because ShowData has no month parameter and
    // reads this field.
    _month = month;
    ScreenControl::Show(std::move(close_event));
}

void SheetControl::ShowData()
{
    // Index and height go by reference, so the rows added in the callback are reported back to the
    // list.
    ListControl->LoadData([this](std::int32_t& index, float& height) { ShowData(_month, index, height); });
}

void SheetControl::ShowData(std::int32_t month, std::int32_t& index, float& height)
{
    TitleText->SetText(std::to_string(month) + "月支出");
    const Velmora::Command::MonthBill bill =
        Velmora::Command::MonthBill::Of(StageManager::Instance->SchoolInfo(), month);
    ShowItem(index, "总计", bill.Total(), height);
    ShowItem(index + 1, "教师工资", bill.wages, height);
    ShowItem(index + 2, "维护费用", bill.upkeep, height);
    ShowItem(index + 3, "生活费用", bill.living, height);
    ShowItem(index + 4, "归还贷款", bill.loan, height);
    // Must equal the number of ShowItem calls above: starting at 0, rows 0 to 4 are filled and the
    // index is left at 5.
    index += 5;
}

void SheetControl::ShowItem(std::int32_t index, const std::string& name, std::int64_t fee, float& height)
{
    Engine::GameObject* row = Row(index, "Prefab/SheetItem");
    SetCell(row, 0, name);
    SetCell(row, 1, Velmora::Base::CommonTool::ValueToCStr(fee));
    row->SetActive(true);
    height += row->RectSize().y;
}
