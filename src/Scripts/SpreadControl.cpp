/*
 * Lets the player buy repute with publicity money. ShowData fills the labels from the repute band
 * the school is in, and OnConfirmClick turns the typed number into money, hands it to the
 * SpendPublicity command and closes the panel if the command accepts. The rules on funds and
 * ceilings sit in that command; this class adds only the checks needed to form a valid 64-bit
 * amount and chooses the message for a refusal.
 */
#include "Scripts/SpreadControl.h"

#include <limits>
#include <optional>
#include <string>

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/InputField.h"
#include "Engine/Text.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/BudgetControl.h"
#include "Scripts/Command/SpendPublicity.h"
#include "Scripts/Conf/SchoolRepute.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/StageManager.h"

using Velmora::Base::CommonTool;
using Velmora::Command::SpendPublicity;

namespace {

// The input counts in units of 10,000.
constexpr std::int64_t kUnit = 10000;

} // namespace

void SpreadControl::Declare(Engine::FieldList& f)
{
    ScreenControl::Declare(f);
    f.Add("NowText", &SpreadControl::NowText);
    f.Add("NowExtra", &SpreadControl::NowExtra);
    f.Add("UpText", &SpreadControl::UpText);
    f.Add("UpExtra", &SpreadControl::UpExtra);
    f.Add("UseExtra", &SpreadControl::UseExtra);
    f.Add("PromptText", &SpreadControl::PromptText);
    f.Add("UseInput", &SpreadControl::UseInput);
    f.Add("BudgetControl", &SpreadControl::BudgetControl);
    f.Method("OnConfirmClick", &SpreadControl::OnConfirmClick);
    f.Method("OnCancelClick", &SpreadControl::OnCancelClick);
    f.Method("OnBudgetClick", &SpreadControl::OnBudgetClick);
}

void SpreadControl::ShowData()
{
    const Velmora::Data::SchoolInfo& school = StageManager::Instance->SchoolInfo();
    const std::int32_t repute = school.Repute();
    NowText->SetText(std::to_string(repute));
    const Velmora::Conf::SchoolRepute* band = SpendPublicity::Band(school);
    if (!band) {
        // The tables leave this repute without a band: nothing can be bought.
        for (Engine::Text* text : {NowExtra, UpText, UpExtra, UseExtra}) text->SetText("--");
        return;
    }
    NowExtra->SetText(band->name);
    // An empty value means the band has no spending ceiling, which is different from a ceiling of
    // 0.
    const std::optional<std::int64_t> most = SpendPublicity::MostMoney(school, *band);
    if (most) {
        // Widened to 64 bits before subtracting, so the difference cannot overflow. A limit of 500
        // at repute 420 shows 80.
        UpText->SetText(std::to_string(static_cast<std::int64_t>(band->spread_limit) - repute));
        UseExtra->SetText(Velmora::Base::Format("最大{0}", {CommonTool::ValueToCStr(*most)}));
    } else {
        UpText->SetText("不能升级");
        UseExtra->SetText("没有限制");
    }
    UpExtra->SetText(Velmora::Base::Format("每{0}增加1点", {CommonTool::ValueToCStr(band->money_point)}));
}

void SpreadControl::OnConfirmClick()
{
    const std::string& typed = UseInput->text();
    if (typed.empty()) {
        ShowPrompt("请先输入金额！");
        return;
    }
    const std::optional<std::int64_t> units = Velmora::Base::ParseInt64(typed);
    // The range is tested by division before multiplying, because signed overflow is undefined.
    // The largest accepted input is 922337203685477; one more would no longer fit after
    // multiplying by 10,000. A text that yields no number takes the same path.
    if (!units || *units < std::numeric_limits<std::int64_t>::min() / kUnit ||
        *units > std::numeric_limits<std::int64_t>::max() / kUnit) {
        ShowPrompt(PastTheMoneyRange(typed));
        return;
    }
    // Typing 25 spends 250,000.
    SpendPublicity command(*units * kUnit);
    const Velmora::Command::Verdict verdict = command.Apply(StageManager::Instance->SchoolInfo());
    if (!verdict) {
        // MoneyLess has its own message, and every other refusal is reported as being over the
        // limit. The panel stays open, so the player can change the amount.
        ShowPrompt(verdict.refusal == Velmora::Command::Refusal::MoneyLess ? "宣传费用不足！" : "金额超过最大限制！");
        return;
    }
    OnCloseClick();
}

// Picks the message for input that never became an amount. It looks for a minus sign in the text
// because there may be no parsed number whose sign could be tested.
const char* SpreadControl::PastTheMoneyRange(const std::string& typed)
{
    // Below nothing, no money pays it. Above, it is past the band's ceiling when there is one;
    // without one it is more than any school can hold, which the money rule refuses.
    if (typed.find('-') != std::string::npos) return "宣传费用不足！";
    const Velmora::Data::SchoolInfo& school = StageManager::Instance->SchoolInfo();
    const Velmora::Conf::SchoolRepute* band = SpendPublicity::Band(school);
    // Only a band without a ceiling gives the lack-of-money message. A band with a ceiling, or no
    // band at all, gives the over-limit one.
    return band && !SpendPublicity::MostMoney(school, *band) ? "宣传费用不足！" : "金额超过最大限制！";
}

// Opens the budget screen without a close callback, so nothing in this panel is refreshed through
// one afterwards.
void SpreadControl::OnBudgetClick() { BudgetControl->Show(nullptr); }

void SpreadControl::ShowPrompt(const char* msg)
{
    PromptText->SetText(msg);
    PromptText->gameObject()->SetActive(true);
}
