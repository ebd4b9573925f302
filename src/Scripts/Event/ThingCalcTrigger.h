#pragma once
// The random incidents' day: every incident kind counts down, every outcome that falls due is
// drawn for the player's stored choice, and at most one new incident appears, the kinds earlier
// in the table getting the first chance. All state lives in the school's incident records.
#include <cstdint>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Event/UngatedTrigger.h"

namespace Velmora::Conf {
class ThingAppear;
class ThingItem;
} // namespace Velmora::Conf
namespace Velmora::Data {
class GradeInfo;
class TeacherInfo;
class ThingData;
} // namespace Velmora::Data

namespace Velmora::Event {

class ThingCalcTrigger : public UngatedTrigger {
public:
    using UngatedTrigger::UngatedTrigger;

    // A student level of the class for the incident, with the incident's skill; false when the
    // class has none that fits. Level -1 when the incident names no students.
    static bool RandStudentLv(const Data::GradeInfo& info, const Conf::ThingItem& conf, std::int32_t& level,
                              std::int32_t& skill);
    // A teacher level and subject for the incident; false when the staff has none that fits.
    static bool RandTeacherLv(const Data::TeacherInfo& info, const Conf::ThingItem& conf, std::int32_t& level,
                              std::int32_t& subject);
    // A subject for a new teacher, weighted towards the subjects short of teachers.
    static std::int32_t RandTeacherSub(const Data::TeacherInfo& info);
    // The birth year of a new teacher of level; 0 for no level.
    std::int32_t RandTeacherBth(std::int32_t level) const;

protected:
    void OnWork() override;
    virtual bool CalcAppear(const Conf::ThingItem& item_conf, Data::ThingData& data);
    virtual bool CalcResult(const Conf::ThingItem& item_conf, Data::ThingData& data);

private:
    // The first band holding value whose chance roll succeeds, or nullptr.
    static const Conf::ThingAppear* Roll(const Conf::ThingItem& item_conf, std::int64_t value);
    // Draws the stay and the delay, stores the arguments and posts the appearance.
    void Appear(const Conf::ThingItem& item_conf, Data::ThingData& data, const Conf::ThingAppear& band,
                Base::Table args);
};

} // namespace Velmora::Event
