#pragma once
// The two transfer windows of the school year. On an inner day of a window, while the transfer
// cooldown is over, one class that is off its target size is chosen: a class above its target
// loses students without a skill, one below it is offered outside students. The drawn movers
// travel in the event and change the school only when the player answers.
#include <cstdint>
#include <map>
#include <memory>

#include "Scripts/Event/CommonTrigger.h"

namespace Velmora::Conf {
class EnrollCharge;
class EnrollRandom;
} // namespace Velmora::Conf
namespace Velmora::Data {
class EnrollData;
class GradeInfo;
} // namespace Velmora::Data

namespace Velmora::Event {

class TransferTrigger : public CommonTrigger {
public:
    // The first row of the level's charges whose charge matches, else the first; nullptr when none.
    static const Conf::EnrollCharge* GetCharge(std::int32_t level, std::int32_t charge);
    // The first band of the charge whose ratio range holds ratio, else the first; nullptr when none.
    static const Conf::EnrollRandom* GetRandom(const Conf::EnrollCharge& charge_conf, std::int32_t ratio);

protected:
    // What tells the two windows apart.
    struct Window {
        // Targets and the repute reason measured against the live repute.
        bool live_repute;
        // Movers also carry a share of the year's tuition ("charge").
        bool tuition;
        const char* out_event;
        const char* in_event;
    };

    TransferTrigger(Data::SchoolInfo& school, IEventManager& manager, const Window& window)
        : CommonTrigger(school, manager), _window(window)
    {}

    void OnWork() override;

    // The first class of the shuffled grade list that has students and is off its target.
    Data::GradeInfo* GetGrade(std::int32_t& grade, std::int32_t& target) const;
    void TransferOut(std::int32_t grade, std::int32_t target, const Data::EnrollData& enroll_data,
                     const Data::GradeInfo& grade_info, const Conf::EnrollRandom& random_conf);
    void TransferIn(std::int32_t grade, std::int32_t target, const Data::EnrollData& enroll_data,
                    const Data::GradeInfo& grade_info, const Conf::EnrollRandom& random_conf);

private:
    // The repute whose band the class's own campaign repute is compared with.
    std::int32_t ReferenceRepute() const;
    // One mover's share of the tuition at academic level; 0 in the first window.
    std::int32_t TuitionShare(std::int32_t level) const;
    // The event of either direction with the arguments both share; the caller adds the money.
    std::unique_ptr<EventInfo> NewEvent(const char* name, std::int32_t grade,
                                        const std::map<std::int32_t, std::int32_t>& movers, std::int32_t count,
                                        std::int32_t reason);

    Window _window;
};

class FirstTransferTrigger : public TransferTrigger {
public:
    FirstTransferTrigger(Data::SchoolInfo& school, IEventManager& manager);
};

class SecondTransferTrigger : public TransferTrigger {
public:
    SecondTransferTrigger(Data::SchoolInfo& school, IEventManager& manager);
};

} // namespace Velmora::Event
