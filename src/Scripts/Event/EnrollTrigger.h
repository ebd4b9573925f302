#pragma once
// The yearly enrolment campaign, scheduled by its window: the first day announces it, the days
// in between draw waves of applicants whenever the campaign's countdown has run out, the last
// day closes it.
#include "Scripts/Event/CommonTrigger.h"

#include <cstdint>

namespace Velmora::Conf {
class EnrollRandom;
}

namespace Velmora::Event {

// The students the incoming class can still take before the bound of a class's count: a wave is
// never larger, and a wave from a saved event adds no more.
std::int32_t IncomingRoom(const Data::SchoolInfo& school);

class EnrollTrigger : public CommonTrigger {
public:
    using CommonTrigger::CommonTrigger;

    // The applicant mix of the campaign's tuition and ratio; nullptr when the table has none.
    const Conf::EnrollRandom* GetRandom() const;

protected:
    void OnStart() override;
    void OnWork() override;
    void OnStop() override;
};

} // namespace Velmora::Event
