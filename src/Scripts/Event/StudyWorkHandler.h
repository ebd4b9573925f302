#pragma once
// The popups of the monthly level moves: they list how many students of each level rise (or
// fall) and to which level, and carry the moves out when they close, by the button or by
// themselves after five seconds. Rises and falls differ only in their table of differences.
#include <cstdint>

#include "Scripts/Event/CommonHandler.h"

namespace Velmora::Conf {
class StudentLevel;
}

namespace Velmora::Event {

// What tells a rise from a fall.
struct StudyMove {
    const char* event;                        // event name and popup row
    const char* phrase;                       // joins the moving students to their new level
    std::int32_t Conf::StudentLevel::*target; // the level moved to
    std::int32_t Conf::StudentLevel::*limit;  // points spent per student moved
};

class StudyWorkHandler : public CommonHandler {
protected:
    StudyWorkHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                     const StudyMove& move);

    void OnHandle(EventInfo& info) override;
    void OnClick() override;

private:
    // The level moved to; ConfError when the table lacks it.
    const Conf::StudentLevel& Target(const Conf::StudentLevel& level) const;

    const StudyMove& _move;
};

class StudyUpWorkHandler : public StudyWorkHandler {
public:
    StudyUpWorkHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);
};

class StudyDownWorkHandler : public StudyWorkHandler {
public:
    StudyDownWorkHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);
};

} // namespace Velmora::Event
