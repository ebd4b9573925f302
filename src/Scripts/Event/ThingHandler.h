#pragma once
// The popups of the random incidents. The appearance offers the incident: Left ignores it, Right
// takes it on for its cost (or takes the money it brings), Middle, when the row has a caption,
// opens the budget or the teacher-state screen over the popup. The outcome shows what came of the
// stored choice and applies it to the school once, by its button or by itself after a while.
#include "Scripts/Base/TableValue.h"
#include "Scripts/Event/CommonHandler.h"
#include <cstdint>

class BudgetControl;
class TstateControl;

namespace Velmora::Conf {
class ThingItem;
class ThingResult;
} // namespace Velmora::Conf
namespace Velmora::Data {
class ThingData;
}

namespace Velmora::Event {

class ThingAppearHandler : public CommonHandler {
public:
    ThingAppearHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                       Engine::GameObject* budget_panel, Engine::GameObject* tstate_panel);

    void OnBudgetClick();
    void OnTstateClick();
    // Settles fee (a negative one pays the school) and stores the choice; a school that cannot
    // pay keeps the popup open.
    void OnHandleClick(std::int32_t id, std::int32_t fee, std::int32_t handle);

protected:
    void OnHandle(EventInfo& info) override;

private:
    BudgetControl* _budget_control;
    TstateControl* _tstate_control;
};

class ThingResultHandler : public CommonHandler {
public:
    ThingResultHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);

    void OnHandleClick(const Conf::ThingResult& conf, const Conf::ThingItem& item_conf, const Data::ThingData& data);

protected:
    void OnHandle(EventInfo& info) override;

private:
    void ChangeStudents(const Conf::ThingResult& conf, const Base::Table& args);
    void ChangeTeachers(const Conf::ThingResult& conf, const Base::Table& args);
};

} // namespace Velmora::Event
