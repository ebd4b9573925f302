/*
 * Gives paid offers a common popup and a common way to pay. A derived handler supplies the text
 * and the two outer callbacks through SetOffer, and can settle the purchase through Pay.
 */
#include "Scripts/Event/PaidOfferHandler.h"

#include <stdexcept>
#include <utility>

#include "Engine/GameObject.h"
#include "Scripts/BudgetControl.h"
#include "Scripts/Command/PaidOffer.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/PopupControl.h"

namespace Velmora::Event {

PaidOfferHandler::PaidOfferHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                                   Engine::GameObject* budget_panel, const std::string& name)
    : CommonHandler(panel, school, manager)
{
    // A null panel and a panel without the component end in the same exception, so the other
    // methods use the pointer untested.
    _budget_control = budget_panel ? budget_panel->GetComponent<BudgetControl>() : nullptr;
    if (!_budget_control) throw std::invalid_argument("the budget panel has no BudgetControl");
    _popup_msg = PopupRow(name);
}

void PaidOfferHandler::OnBudgetClick() { _budget_control->Show(nullptr); }

void PaidOfferHandler::SetOffer(const std::string& content, std::function<void()> decline, std::function<void()> pay)
{
    _popup_control->SetTitle(_popup_msg->title);
    _popup_control->SetContent(content);
    _popup_control->SetButton(PopupButton::Left, _popup_msg->left, std::move(decline));
    // The button holds a bare this, so the handler must outlive it. Showing the budget does not
    // finish the event.
    _popup_control->SetButton(PopupButton::Middle, _popup_msg->middle, [this] { OnBudgetClick(); });
    _popup_control->SetButton(PopupButton::Right, _popup_msg->right, std::move(pay));
}

void PaidOfferHandler::Pay(Command::PaidOffer& offer)
{
    if (!offer.Apply(_school_info)) {
        _popup_control->SetPrompt(Conf::ConfManager::Instance().PromptKey(Command::Refusal::MoneyLess));
        return;
    }
    Finish();
}

} // namespace Velmora::Event
