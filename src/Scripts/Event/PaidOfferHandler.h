#pragma once
// The layout of every paid popup offer: Left declines, Middle shows the budget forecast over the
// popup, Right pays through a player command.
#include <functional>
#include <string>

#include "Scripts/Event/CommonHandler.h"

class BudgetControl;

namespace Velmora::Command {
class PaidOffer;
}

namespace Velmora::Event {

class PaidOfferHandler : public CommonHandler {
protected:
    // name is the popup row of the offer.
    PaidOfferHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                     Engine::GameObject* budget_panel, const std::string& name);

    void OnBudgetClick();
    // The popup row's title and captions around content.
    void SetOffer(const std::string& content, std::function<void()> decline, std::function<void()> pay);
    // Applies the offer and ends the event. An offer is refused only by the money rule (a negative
    // price included): the popup says so and stays for another choice.
    void Pay(Command::PaidOffer& offer);

    BudgetControl* _budget_control;
};

} // namespace Velmora::Event
