/*
 * Fills a list with one row per forecast month and sets a prompt saying whether the cash covers
 * the sum. ShowData passes its overload to the list as a callback; that overload reads the
 * school's figures once, works out which months to cover, then bills them in order. The loan
 * repaid and the total due carry over from month to month, so the order of the months matters.
 * ShowItem puts each finished month into a row and grows the height.
 */
#include "Scripts/BudgetControl.h"

#include <map>
#include <utility>
#include <vector>

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Command/MonthBill.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/ListControl.h"
#include "Scripts/StageManager.h"

using Velmora::Base::CommonTool;
using Velmora::Base::WrapAdd;
using Velmora::Base::WrapMul;
using Velmora::Base::WrapSub;

void BudgetControl::Declare(Engine::FieldList& f)
{
    ListScreen::Declare(f);
    f.Add("PromptText", &BudgetControl::PromptText);
}

void BudgetControl::ShowData()
{
    ListControl->LoadData([this](std::int32_t& index, float& height) { ShowData(index, height); });
}

// index and height belong to the caller: index moves on by one per row and height grows by each
// row's height.
void BudgetControl::ShowData(std::int32_t& index, float& height)
{
    const auto& conf = Velmora::Conf::ConfManager::Instance();
    const Velmora::Data::SchoolInfo& school = StageManager::Instance->SchoolInfo();
    // Headcounts are taken once, since every forecast month uses the same ones.
    std::map<std::int32_t, std::int32_t> counts;
    for (const auto& grade : conf.StudentGrade2s)
        counts[grade->grade] = school.StudentInfo().GradeCount(grade->grade, true);

    const std::int32_t last = conf.SchoolParam("BudgetMonth");
    const std::int32_t live_fee = conf.SchoolParam("LiveFee");
    const std::int64_t cash = school.Money();
    const std::int32_t rest_loan = school.RestLoan();
    const std::int32_t month_loan = school.MonthLoan();
    const std::int64_t wages = school.TeacherInfo().TotalWage();
    const std::int32_t upkeep = school.HardwareInfo().GetKeepFee();
    const std::string wage_text = CommonTool::ValueToCStr(wages);
    const std::string keep_text = CommonTool::ValueToCStr(upkeep);
    const std::string loan_text = CommonTool::ValueToCStr(month_loan);
    const std::int32_t year = school.TimeManager().CurrentYear();
    const std::int32_t first = school.TimeManager().CurrentMonth();

    // (year offset, month) of every forecast month.
    std::vector<std::pair<std::int32_t, std::int32_t>> months;
    // When the closing month lies before the current one, the span runs over the year end: from 11
    // to 2 gives (0, 11), (0, 12), (1, 1), (1, 2). Equal months give just one entry.
    if (first <= last) {
        for (std::int32_t m = first; m <= last; ++m) months.emplace_back(0, m);
    } else {
        for (std::int32_t m = first; m <= 12; ++m) months.emplace_back(0, m);
        for (std::int32_t m = 1; m <= last; ++m) months.emplace_back(1, m);
    }

    std::int32_t repaid = 0;
    std::int64_t total = 0;
    bool short_noted = false;
    for (const auto& [next, month] : months) {
        // A sum over grades of days times headcount, so 20 days for 30 students add 600; a grade
        // without a count adds nothing.
        std::int32_t days = 0;
        for (const auto& [grade, grade_days] : conf.SchoolMonths.Get(month)->grade_days) {
            const auto it = counts.find(grade);
            days = WrapAdd(days, WrapMul(grade_days, it == counts.end() ? 0 : it->second));
        }
        const std::int32_t living = WrapMul(live_fee, days);
        // With 250 left and 100 a month the instalments run 100, 100, 50, then 0.
        const std::int32_t owed = WrapSub(rest_loan, repaid);
        std::int32_t instalment = 0;
        std::string instalment_text = "0";
        if (owed >= month_loan) {
            instalment = month_loan;
            instalment_text = loan_text;
        } else if (owed > 0) {
            instalment = owed;
            instalment_text = CommonTool::ValueToCStr(owed);
        }
        repaid = WrapAdd(repaid, instalment);
        // Each month's bill as paying it will take: nothing for one below 0.
        total += Velmora::Command::MonthBill{wages, upkeep, living, instalment}.Due();
        const char* word = next ? "明" : "今";
        // Only the first month that pushes the total past the cash is named, but the rows go on to
        // the end. A total equal to the cash still counts as enough.
        if (total > cash && !short_noted) {
            PromptText->SetText(Velmora::Base::Format(conf.PromptKey("BudgetBad"), {word, month}));
            short_noted = true;
        }
        ShowItem(index, std::to_string(year + next) + "-" + std::to_string(month), wage_text, keep_text,
                 CommonTool::ValueToCStr(living), instalment_text, height);
        ++index;
    }
    if (!short_noted) {
        // Months are in order, so the last one tells whether the span reached next year.
        const bool crossed = !months.empty() && months.back().first == 1;
        // No month ran short, so the total, never below 0, is at most the cash: the balance fits.
        PromptText->SetText(Velmora::Base::Format(
            conf.PromptKey("BudgetGood"), {crossed ? "明" : "今", last, CommonTool::ValueToCStr(cash - total)}));
    }
}

void BudgetControl::ShowItem(std::int32_t index, const std::string& time, const std::string& wage_cost,
                             const std::string& keep_cost, const std::string& live_cost, const std::string& loan_cost,
                             float& height)
{
    Engine::GameObject* row = Row(index, "Prefab/BudgetItem");
    // Cells are filled by position, so this order must match the columns of the prefab.
    SetCell(row, 0, time);
    SetCell(row, 1, wage_cost);
    SetCell(row, 2, keep_cost);
    SetCell(row, 3, live_cost);
    SetCell(row, 4, loan_cost);
    row->SetActive(true);
    height += row->RectSize().y;
}
