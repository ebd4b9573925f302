#pragma once
// The popups of the school activities. The ask popup offers to fund one: Left declines, Middle
// opens the budget screen (the student-state screen for holiday activities) over the popup, Right
// pays the fee. The hold popup applies a funded activity's effect and starts its run, or applies
// the consequence of not holding it; it closes by itself.
#include <cstdint>
#include <string>

#include "Scripts/Conf/Containers.h"
#include "Scripts/Event/CommonHandler.h"

class BudgetControl;
class SstateControl;

namespace Velmora::Conf {
class SchoolActive;
}

namespace Velmora::Event {

class ActiveAskHandler : public CommonHandler {
public:
    ActiveAskHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                     Engine::GameObject* budget_panel, Engine::GameObject* state_panel);

    void OnNHoldClick(std::int32_t id);
    // Pays fee and marks the activity funded; a school that cannot pay keeps the popup open.
    void OnHoldClick(std::int32_t id, std::int32_t fee);
    void OnBudgetClick();
    void OnStateClick();

protected:
    void OnHandle(EventInfo& info) override;

private:
    BudgetControl* _budget_control;
    SstateControl* _state_control;
};

class ActiveHoldHandler : public CommonHandler {
public:
    ActiveHoldHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);

    void OnNHoldClick(const Conf::SchoolActive& conf);
    // Adds value to the activity's school value and starts its run of keep_days.
    void OnHoldClick(const Conf::SchoolActive& conf, std::int32_t value);

protected:
    void OnHandle(EventInfo& info) override;

private:
    void NHoldHandle(const Conf::Ref<Conf::SchoolActive>& conf);
    void HoldHandle(const Conf::Ref<Conf::SchoolActive>& conf);
    void PlaySound(const std::string& sound);
};

} // namespace Velmora::Event
