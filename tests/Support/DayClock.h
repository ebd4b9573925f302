#pragma once
// The game calendar without the frame loop, for the model's tests and benchmarks: one call, one
// day; the new date is stored first, then the year, month and day events as they fall, in the
// clock's order.
#include <cstdint>

#include "Scripts/Base/ITimeManager.h"

class DayClock : public Velmora::Base::ITimeManager {
public:
    DayClock(std::int32_t year = 1, std::int32_t month = 7, std::int32_t day = 1) { Set(year, month, day); }

    void Set(std::int32_t year, std::int32_t month, std::int32_t day)
    {
        year_ = year;
        month_ = month;
        day_ = day;
        start_ = Velmora::Base::DateCode(year, month, day);
    }

    // One game day: the new date is stored first, then year, month and day events as they fall.
    void NextDay()
    {
        const bool new_month = day_ == Velmora::Base::DaysInMonth(year_, month_);
        const bool new_year = new_month && month_ == 12;
        day_ = new_month ? 1 : day_ + 1;
        if (new_month) month_ = new_year ? 1 : month_ + 1;
        if (new_year) ++year_;
        if (new_year) year_event_.Raise();
        if (new_month) month_event_.Raise();
        day_event_.Raise();
    }

    void Days(int n)
    {
        for (int i = 0; i < n; ++i) NextDay();
    }

    std::int32_t CurrentYear() const override { return year_; }
    std::int32_t CurrentMonth() const override { return month_; }
    std::int32_t CurrentDay() const override { return day_; }
    Velmora::Base::TimeEvent& OnDayChange() override { return day_event_; }
    Velmora::Base::TimeEvent& OnMonthChange() override { return month_event_; }
    Velmora::Base::TimeEvent& OnYearChange() override { return year_event_; }
    std::int32_t StartDate() const override { return start_; }

private:
    std::int32_t year_ = 1;
    std::int32_t month_ = 7;
    std::int32_t day_ = 1;
    std::int32_t start_ = 0;
    Velmora::Base::TimeEvent day_event_;
    Velmora::Base::TimeEvent month_event_;
    Velmora::Base::TimeEvent year_event_;
};
