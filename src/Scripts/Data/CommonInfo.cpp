#include "Scripts/Data/CommonInfo.h"

#include "Scripts/Base/ITimeManager.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Data {

CommonInfo::CommonInfo(SchoolInfo& school, bool hooked) : _school_info(school), _hooked(hooked)
{
    if (!_hooked) return;
    Base::ITimeManager& clock = school.TimeManager();
    clock.OnDayChange().Add([this] { Dayhandle(); }, this);
    clock.OnMonthChange().Add([this] { MonthHandle(); }, this);
}

// An object that leaves the school must not be called by the clock any more.
CommonInfo::~CommonInfo()
{
    if (!_hooked) return;
    Base::ITimeManager& clock = _school_info.TimeManager();
    clock.OnDayChange().Remove(this);
    clock.OnMonthChange().Remove(this);
}

} // namespace Velmora::Data
