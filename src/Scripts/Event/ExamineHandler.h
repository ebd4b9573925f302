#pragma once
// The popups of a regular test. The notice names the test and its school year and opens the
// score screen; the event ends when the player closes that screen. The reward offer asks to pay
// the students a bonus per class: Left declines (the students are let down), Middle shows the
// budget forecast over the popup, Right pays and cheers them.
#include <cstdint>

#include "Scripts/Event/CommonHandler.h"
#include "Scripts/Event/PaidOfferHandler.h"

class ScoreControl;

namespace Velmora::Event {

class ExamineHandler : public CommonHandler {
public:
    ExamineHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                   Engine::GameObject* score_panel);

    // The score screen's close callback: it ends the event.
    void Callback();

protected:
    void OnHandle(EventInfo& info) override;
    void OnClick() override;

private:
    ScoreControl* _score_control;
};

// The offer layout and the payment are those of every paid popup of the examinations.
class ExamineBonusHandler : public PaidOfferHandler {
public:
    ExamineBonusHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                        Engine::GameObject* budget_panel);

    // The classes that share the bonus: those present and not past their national examination.
    std::int32_t CountClasses() const;
    // The amount is fixed when the popup shows; the feel is read from the level's row now.
    void OnGrantClick(std::int32_t money);

protected:
    void OnHandle(EventInfo& info) override;
    void OnClick() override;
};

} // namespace Velmora::Event
