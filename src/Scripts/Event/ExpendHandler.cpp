/*
 * Runs the popups around the monthly bill: a sponsor's payment, a warning, and the bill itself.
 * The first two end by calling MonthBill::Ready and then Finish. The bill popup keeps its total in
 * _total_cost, charges exactly that amount, and is filled again when the figures have changed or
 * the loan screen closes. Budget, sponsor, sheet and loan screens open over a popup without ending
 * its event.
 */
#include "Scripts/Event/ExpendHandler.h"

#include <stdexcept>
#include <string>

#include "Engine/GameObject.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/BudgetControl.h"
#include "Scripts/Command/MonthBill.h"
#include "Scripts/Command/PayBill.h"
#include "Scripts/Command/Receive.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/LoanControl.h"
#include "Scripts/OverControl.h"
#include "Scripts/PopupControl.h"
#include "Scripts/SheetControl.h"
#include "Scripts/SponsorControl.h"

namespace Velmora::Event {

namespace {

// Looks the screen up while the handler is built, so a missing one fails there by name and the
// click methods can use their pointers without a test.
template <typename T>
T* Screen(Engine::GameObject* panel, const char* what)
{
    T* screen = panel ? panel->GetComponent<T>() : nullptr;
    if (!screen) throw std::invalid_argument(std::string("the ") + what + " panel has no screen");
    return screen;
}

} // namespace

ExpendAddHandler::ExpendAddHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow("ExpendAdd");
}

// Reads the event on screen, so it may be called only while there is one. The table is keyed first
// by the school's level and then by the sponsor's tier.
const Conf::SchoolSponsor& ExpendAddHandler::Row() const
{
    // An event without its level (an old save) takes the lowest tier.
    const std::int32_t level = _event_info->GetInt("level", 1);
    return *Conf().SchoolSponsors.Get(_school_info.Level()).Get(level);
}

void ExpendAddHandler::OnHandle(EventInfo& info)
{
    const Conf::SchoolSponsor& row = Row();
    _popup_control->SetTitle(_popup_msg->title);
    _popup_control->SetContent(Base::Format(_popup_msg->content, {SponsorControl::SponsorName(info.GetInt("level", 1)),
                                                                  Base::CommonTool::ValueToCStr(row.money)}));
    _popup_control->SetButton(PopupButton::Middle, _popup_msg->middle, [this] { OnClick(); });
    // The automatic close runs OnClick too, so the money arrives without a press.
    _popup_control->SetClose([this] { OnClick(); }, kAutoClose);
}

void ExpendAddHandler::OnClick()
{
    // The money is received when the popup is answered, not when it is shown. Row must be read
    // before Finish, which clears the event it depends on.
    Command::Receive(Row().money).Apply(_school_info);
    Command::MonthBill::Ready(_school_info);
    Finish();
}

ExpendWarnHandler::ExpendWarnHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                                     Engine::GameObject* budget_panel, Engine::GameObject* sponsor_panel)
    : CommonHandler(panel, school, manager), _budget_control(Screen<BudgetControl>(budget_panel, "budget")),
      _sponsor_control(Screen<SponsorControl>(sponsor_panel, "sponsor"))
{
    _popup_msg = PopupRow("ExpendWarn");
}

void ExpendWarnHandler::OnHandle(EventInfo&)
{
    _popup_control->SetTitle(_popup_msg->title);
    _popup_control->SetContent(Base::Format(_popup_msg->content, {_school_info.TimeManager().CurrentMonth()}));
    // Left and right only open screens and leave the warning up; the middle button alone moves on
    // to the bill.
    _popup_control->SetButton(PopupButton::Left, _popup_msg->left, [this] { OnBudgetClick(); });
    _popup_control->SetButton(PopupButton::Middle, _popup_msg->middle, [this] { OnClick(); });
    _popup_control->SetButton(PopupButton::Right, _popup_msg->right, [this] { OnSponsorClick(); });
}

void ExpendWarnHandler::OnClick()
{
    Command::MonthBill::Ready(_school_info);
    Finish();
}

// No close callback is needed: the warning is still current underneath, and its text holds only
// the month, which the budget screen's closing leaves as it was.
void ExpendWarnHandler::OnBudgetClick() { _budget_control->Show(nullptr); }

void ExpendWarnHandler::OnSponsorClick() { _sponsor_control->Show(nullptr); }

ExpendPayHandler::ExpendPayHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                                   Engine::GameObject* sheet_panel, Engine::GameObject* over_panel,
                                   Engine::GameObject* loan_panel)
    : CommonHandler(panel, school, manager), _sheet_control(Screen<SheetControl>(sheet_panel, "expense sheet")),
      _over_control(Screen<OverControl>(over_panel, "game-over")),
      _loan_control(Screen<LoanControl>(loan_panel, "loan"))
{
    _popup_msg = PopupRow("ExpendPay");
}

// Both conditions are needed: with an empty loan table the loan screen would have no row to offer.
bool ExpendPayHandler::CanOfferLoan() const { return _school_info.CanLoan() && !Conf().SchoolLoans.empty(); }

void ExpendPayHandler::OnHandle(EventInfo&)
{
    using Base::CommonTool;
    const std::int32_t month = Command::MonthBill::BilledMonth(_school_info.TimeManager());
    const Command::MonthBill bill = Command::MonthBill::Of(_school_info, month);
    // Kept as the quote for OnPayClick, which must charge what the player saw.
    _total_cost = bill.Total();
    _popup_control->SetTitle(_popup_msg->title);
    _popup_control->SetContent(
        Base::Format(_popup_msg->content, {CommonTool::ValueToCStr(bill.wages), CommonTool::ValueToCStr(bill.upkeep),
                                           month, CommonTool::ValueToCStr(bill.living), Conf().SchoolParam("LiveFee"),
                                           CommonTool::ValueToCStr(bill.loan), CommonTool::ValueToCStr(_total_cost)}));
    _popup_control->SetButton(PopupButton::Left, _popup_msg->left, [this, month] { OnSheetClick(month); });
    // The right button gets one of three actions. Money must exceed the total: for a bill of 500,
    // 501 offers payment, while 500 leads to the loan or, when none can be offered, to bankruptcy.
    if (_school_info.Money() > _total_cost)
        _popup_control->SetButton(PopupButton::Right, _popup_msg->right, [this] { OnPayClick(); });
    else if (CanOfferLoan())
        _popup_control->SetButton(PopupButton::Right, _popup_msg->spare1, [this] { OnLoadClick(); });
    else _popup_control->SetButton(PopupButton::Right, BreakCaption, [this] { OnBreakClick(); });
}

void ExpendPayHandler::OnSheetClick(std::int32_t month) { _sheet_control->Show(month, nullptr); }

void ExpendPayHandler::OnPayClick()
{
    Command::PayBill bill(Command::MonthBill::BilledMonth(_school_info.TimeManager()));
    // Charged as shown: a bill whose figures changed since is shown again with the new total. A
    // total below 0 is paid as nothing.
    bill.Quote(Command::MonthBill::Payable(_total_cost));
    const Command::Verdict verdict = bill.Apply(_school_info);
    // Tested before the general refusal, because a changed bill needs a fresh popup and not the
    // prompt about missing money.
    if (verdict.refusal == Command::Refusal::PriceChanged) {
        OnResetCall();
        return;
    }
    // PayBill's data error, a month outside 1 to 12, cannot come: the bill on screen was worked
    // out for this month. So only the money rule refuses it, for money that no longer covers the
    // bill. A bill ends only paid or in bankruptcy: a refused one stays on screen.
    if (!verdict) {
        _popup_control->SetPrompt(Conf().PromptKey(Command::Refusal::MoneyLess));
        return;
    }
    Finish();
}

void ExpendPayHandler::OnLoadClick()
{
    // A loan can change both the money and the bill, so the popup is worked out again on return.
    // With a bill of 500, going from 300 to 700 turns the loan button into the pay button,
    // provided the total stays the same.
    _loan_control->Show(Guard([this] { OnResetCall(); }));
}

void ExpendPayHandler::OnResetCall()
{
    // The event may have been dropped under the loan screen (the queue was reset).
    if (!_event_info) return;
    // The buttons of the previous fill are reset before new ones are set. OnHandle is called
    // directly and not through Handle, so the same event goes on and the sound is not played
    // again.
    _popup_control->ResetButton();
    OnHandle(*_event_info);
}

void ExpendPayHandler::OnBreakClick()
{
    // The way out that charges nothing: no PayBill runs. Both flags are written before Finish
    // hands the event back, so whatever the queue does next already finds the school bankrupt.
    _over_control->Show();
    _school_info.SetExpendFlag(false);
    _school_info.SetBreak(true);
    Finish();
}

} // namespace Velmora::Event
