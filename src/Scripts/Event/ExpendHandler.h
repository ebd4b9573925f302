#pragma once
// The popups of the monthly money step: the automatic sponsorship, the budget warning before a
// bill the money does not cover, and the monthly bill, which is paid, met with a loan, or ends the
// school in bankruptcy.
#include <cstdint>

#include "Scripts/Event/CommonHandler.h"

namespace Velmora::Conf {
class SchoolSponsor;
}
class BudgetControl;
class LoanControl;
class OverControl;
class SheetControl;
class SponsorControl;

namespace Velmora::Event {

class ExpendAddHandler : public CommonHandler {
public:
    ExpendAddHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);

protected:
    void OnHandle(EventInfo& info) override;
    // Pays the sponsorship and readies the bill.
    void OnClick() override;

private:
    const Conf::SchoolSponsor& Row() const;
};

class ExpendWarnHandler : public CommonHandler {
public:
    ExpendWarnHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                      Engine::GameObject* budget_panel, Engine::GameObject* sponsor_panel);
    void OnBudgetClick();
    void OnSponsorClick();

protected:
    void OnHandle(EventInfo& info) override;
    // Readies the bill.
    void OnClick() override;

private:
    BudgetControl* _budget_control;
    SponsorControl* _sponsor_control;
};

class ExpendPayHandler : public CommonHandler {
public:
    static constexpr const char* BreakCaption = "破产";

    ExpendPayHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                     Engine::GameObject* sheet_panel, Engine::GameObject* over_panel, Engine::GameObject* loan_panel);
    void OnSheetClick(std::int32_t month);
    void OnPayClick();
    void OnLoadClick();
    // The loan screen's close callback: the bill again, with the choice that now fits.
    void OnResetCall();
    void OnBreakClick();

protected:
    void OnHandle(EventInfo& info) override;

private:
    // A loan is offered only while none runs and a term exists to take it on.
    bool CanOfferLoan() const;

    std::int64_t _total_cost = 0;
    SheetControl* _sheet_control;
    OverControl* _over_control;
    LoanControl* _loan_control;
};

} // namespace Velmora::Event
