#pragma once
// The alumni stories: on each day of its schedule, once the story cool-down has run out, the
// trigger tries the story groups skill by skill and posts at most one story.
#include "Scripts/Event/UngatedTrigger.h"

namespace Velmora::Event {

class StoryAppearTrigger : public UngatedTrigger {
public:
    using UngatedTrigger::UngatedTrigger;

protected:
    void OnWork() override;
};

} // namespace Velmora::Event
