#pragma once
// The callback lists through which the model reports changes, and the value codes that its
// operations take as plain integers (configuration rows name effects and watched values by them).
#include <cstdint>
#include <string>

#include "Scripts/Base/Delegate.h"

namespace Velmora::Data {

using ChangeEvent = Base::Delegate<std::int32_t>;
using ChangeLEvent = Base::Delegate<std::int64_t>;
using ChangeSEvent = Base::Delegate<std::string>;
using RefreshEvent = Base::Delegate<>;
using PromptEvent = Base::Delegate<std::string>;

// Quantities that SchoolInfo::AddValue changes and GetValue reads.
struct ValueType {
    enum : std::int32_t {
        Money = 1,
        Repute = 2,
        StudentFeel = 3,
        TeacherFeel = 4,
        OrganizeFeel = 5,
        StudentPress = 11,
        StudentQualt = 12,
        StudentEmotn = 13,
        StudentStudy = 14,
    };
};

// Row types of the school-money table.
struct MoneyType {
    enum : std::int32_t { Type1 = 1, Type2 = 2, Type101 = 101, Type102 = 102, Type201 = 201, Type202 = 202 };
};

// The parts of the school's score and prestige; 1 to 5 are also the prestige-cap keys.
struct PrestigeType {
    enum : std::int32_t { Teacher = 1, Hightest = 2, Hardware = 3, Contest = 4, Notable = 5, Repute = 6 };
};

// Class keys of the student body: 0 is the class being recruited.
struct GradeType {
    enum : std::int32_t { Grade0 = 0, Grade1 = 1, Grade2 = 2, Grade3 = 3 };
};

struct ActivityType {
    enum : std::int32_t { SchoolAt = 0, StudentAt = 1, TeacherAt = 2, HolidayAt = 3 };
};

// The two negative states of an activity.
struct ActivityHold {
    enum : std::int32_t { Hold = -2, NHold = -1 };
};

} // namespace Velmora::Data
