/*
 * Shows the four transfer popups and moves students into or out of one class according to the
 * answer. TransferHandler holds the common part: it decodes the movers, builds the text, changes
 * the class and ends the event, while the derived handlers choose the money figures, the buttons
 * and the payment. Movers and amounts are read from the current event on each use and are not
 * cached. Payment therefore comes before Settle, which ends the event as its last step.
 */
#include "Scripts/Event/TransferHandler.h"

#include <stdexcept>
#include <vector>

#include "Engine/GameObject.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Command/PaidOffer.h"
#include "Scripts/Command/Receive.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/LoanControl.h"
#include "Scripts/PopupControl.h"

namespace Velmora::Event {

namespace {

// A level without movers has no entry in the map and is shown as 0. The lookup uses find, so it
// adds no entry.
std::int32_t MoversAt(const std::map<std::int32_t, std::int32_t>& movers, std::int32_t level)
{
    const auto it = movers.find(level);
    return it != movers.end() ? it->second : 0;
}

} // namespace

// The flag second affects nothing but the grade shown in the text; what is paid and who moves is
// up to the derived handlers and the event.
TransferHandler::TransferHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                                 const std::string& name, bool second)
    : CommonHandler(panel, school, manager), _second(second)
{
    _popup_msg = PopupRow(name);
}

std::map<std::int32_t, std::int32_t> TransferHandler::Movers() const
{
    std::map<std::int32_t, std::int32_t> movers;
    // The text under "info" is what TransferTrigger::NewEvent wrote with the Encode of the same
    // tool, so the two must keep one format.
    Base::HashCodeTool::Decode(Base::Find(_event_info->Args(), "info"), movers);
    return movers;
}

std::int64_t TransferHandler::Amount(const char* key) const { return _event_info->GetInt(key); }

void TransferHandler::ShowText(const EventInfo& info, const std::vector<std::string>& money)
{
    const std::map<std::int32_t, std::int32_t> movers = Movers();
    const std::int32_t grade = info.GetInt("grade");
    // The text breaks down two levels only, and movers at other levels appear just in the total.
    // With 6 movers, 2 at the first level and 1 at the second, it gets 6, 2 and 1.
    const std::int32_t s_level = Conf().SchoolParam("StudentSLevel");
    const std::int32_t a_level = Conf().SchoolParam("StudentALevel");
    // The first window names a class by the school year it is about to enter.
    std::vector<Base::FormatArg> args = {info.GetInt("count"),
                                         _second ? grade : Base::WrapAdd(grade, 1),
                                         Conf().EnrollTranss.Get(info.GetInt("reason"))->name,
                                         Conf().StudentLevels.Get(s_level)->name,
                                         MoversAt(movers, s_level),
                                         Conf().StudentLevels.Get(a_level)->name,
                                         MoversAt(movers, a_level)};
    // Seven values precede the money, so the first figure is the eighth argument. Any value added
    // before this point would shift the figures in every text.
    for (const std::string& text : money) args.emplace_back(text);
    _popup_control->SetTitle(_popup_msg->title);
    _popup_control->SetContent(Base::Format(_popup_msg->content, args.data(), args.size()));
}

void TransferHandler::Settle(bool join)
{
    _school_info.EnrollInfo().TransferStat();
    const std::int32_t grade = _event_info->GetInt("grade");
    Data::StudentInfo& students = _school_info.StudentInfo();
    // A class that is gone gives a room of 0, so nobody is let in.
    const Data::GradeInfo* info = students.GetGradeInfo(grade, true);
    // A saved event is outside input: joiners only of known levels, and never more than a class
    // may hold. Leavers need no bound, as a class gives up only the students it has.
    Data::SavedForm::CountBudget room("transfer joiners", info ? info->Room() : 0);
    // One budget serves all levels, which bounds the joiners together and not level by level. The
    // map runs upwards, so lower level numbers draw on the room first.
    for (const auto& [level, count] : Movers()) {
        if (join) {
            // Skipped before Take, so an unknown level uses up no room.
            if (Conf().StudentLevels.find(level) == nullptr) continue;
            students.AppendStudent(grade, level, Data::StudentSkill::None, room.Take(count));
        } else {
            // Leavers are taken from the students without a skill, the same pool from which the
            // trigger drew them.
            students.RemoveStudent(grade, level, Data::StudentSkill::None, count);
        }
    }
    Finish();
}

void TransferHandler::Refuse()
{
    _school_info.EnrollInfo().TransferStat();
    Finish();
}

// --- first window ---

FirstTransferInHandler::FirstTransferInHandler(Engine::GameObject* panel, Data::SchoolInfo& school,
                                               IEventManager& manager)
    : TransferHandler(panel, school, manager, "FirstTransferIn", false)
{}

void FirstTransferInHandler::OnHandle(EventInfo& info)
{
    // The first window asks for the fees alone; its events carry no tuition charge.
    ShowText(info, {Base::CommonTool::ValueToCStr(Amount("fees"))});
    _popup_control->SetButton(PopupButton::Left, _popup_msg->left, [this] { OnClick(); });
    _popup_control->SetButton(PopupButton::Right, _popup_msg->right, [this] { OnEnrollClick(); });
}

void FirstTransferInHandler::OnClick() { Refuse(); }

void FirstTransferInHandler::OnEnrollClick()
{
    // The fees are read from the event and booked first, since Settle finishes that event.
    Command::Receive(Amount("fees")).Apply(_school_info);
    Settle(true);
}

FirstTransferOutHandler::FirstTransferOutHandler(Engine::GameObject* panel, Data::SchoolInfo& school,
                                                 IEventManager& manager)
    : TransferHandler(panel, school, manager, "FirstTransferOut", false)
{}

void FirstTransferOutHandler::OnHandle(EventInfo& info)
{
    ShowText(info, {});
    _popup_control->SetButton(PopupButton::Middle, _popup_msg->middle, [this] { OnClick(); });
    // There is a single answer here, so the timeout gives the same result as the button.
    _popup_control->SetClose([this] { OnClick(); }, kAutoClose);
}

void FirstTransferOutHandler::OnClick() { Settle(false); }

// --- second window ---

SecondTransferInHandler::SecondTransferInHandler(Engine::GameObject* panel, Data::SchoolInfo& school,
                                                 IEventManager& manager)
    : TransferHandler(panel, school, manager, "SecondTransferIn", true)
{}

void SecondTransferInHandler::OnHandle(EventInfo& info)
{
    ShowText(info, {Base::CommonTool::ValueToCStr(Amount("fees")), Base::CommonTool::ValueToCStr(Amount("charge"))});
    _popup_control->SetButton(PopupButton::Left, _popup_msg->left, [this] { OnClick(); });
    _popup_control->SetButton(PopupButton::Right, _popup_msg->right, [this] { OnEnrollClick(); });
}

void SecondTransferInHandler::OnClick() { Refuse(); }

void SecondTransferInHandler::OnEnrollClick()
{
    // Amount returns 64 bits, so the sum cannot overflow: two figures of 2147483647 make
    // 4294967294.
    Command::Receive(Amount("fees") + Amount("charge")).Apply(_school_info);
    Settle(true);
}

SecondTransferOutHandler::SecondTransferOutHandler(Engine::GameObject* panel, Data::SchoolInfo& school,
                                                   IEventManager& manager, Engine::GameObject* loan_panel)
    : TransferHandler(panel, school, manager, "SecondTransferOut", true)
{
    // Checked once here, so that OnLoanClick can use the pointer without a test.
    _loan_control = loan_panel ? loan_panel->GetComponent<LoanControl>() : nullptr;
    if (!_loan_control) throw std::invalid_argument("the loan panel has no LoanControl");
}

void SecondTransferOutHandler::OnHandle(EventInfo& info)
{
    const std::int64_t charge = Amount("charge");
    ShowText(info, {Base::CommonTool::ValueToCStr(charge)});
    _popup_control->SetButton(PopupButton::Left, _popup_msg->left, [this] { OnClick(); });
    // Whether a loan is offered is decided when the popup is filled. With a charge of 500, money
    // of 300 brings the button if the school may borrow, and money of 500 does not.
    if (_school_info.Money() < charge && _school_info.CanLoan())
        _popup_control->SetButton(PopupButton::Middle, _popup_msg->middle, [this] { OnLoanClick(); });
    _popup_control->SetButton(PopupButton::Right, _popup_msg->right, [this] { OnBackClick(); });
}

// Left comes here directly and lets the students go unpaid; OnBackClick comes here once the charge
// is paid.
void SecondTransferOutHandler::OnClick() { Settle(false); }

// The event is not finished, so after borrowing the player can press Right again.
void SecondTransferOutHandler::OnLoanClick() { _loan_control->Show(nullptr); }

void SecondTransferOutHandler::OnBackClick()
{
    // The offer has an empty gain, which leaves the payment as its whole purpose. A refusal
    // returns before Settle, so no student leaves and the cooldown is not restarted.
    if (!Command::PaidOffer(Amount("charge"), Command::OfferGain{}).Apply(_school_info)) {
        _popup_control->SetPrompt(Conf().PromptKey(Command::Refusal::MoneyLess));
        return;
    }
    OnClick();
}

} // namespace Velmora::Event
