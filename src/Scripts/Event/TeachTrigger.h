#pragma once
// The two teaching terms, each a window of the registry. Their opening and closing days post the
// term events; every day in between spends the students' gathered points: at most one new
// skilled student a day, and on the month's study day the level moves, which a popup shows and
// carries out.
#include "Scripts/Event/UngatedTrigger.h"

namespace Velmora::Event {

class TeachTrigger : public UngatedTrigger {
public:
    using UngatedTrigger::UngatedTrigger;

    // Posts "StudyUpWork" with every riser, else "StudyDownWork" with every faller; false when
    // nobody moves. Spends no points: the popup's handler does once the player has seen them.
    virtual bool CalcStudyGrow();
    // Gives one student of the first qualifying class and skill that skill; false when
    // none qualifies.
    virtual bool CalcSkillGrow();

protected:
    void OnWork() override;
};

class FirstTeachTrigger : public TeachTrigger {
public:
    using TeachTrigger::TeachTrigger;

protected:
    void OnStart() override;
    void OnStop() override;
};

class SecondTeachTrigger : public TeachTrigger {
public:
    using TeachTrigger::TeachTrigger;

protected:
    void OnStart() override;
    // Only a term that was opened is closed.
    void OnStop() override;
};

} // namespace Velmora::Event
