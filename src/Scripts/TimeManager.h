#pragma once
// The game calendar of a running game: turns frames into game days while the stage is in state
// Work, at most one day per frame, and raises the year, month and day events with the new date
// already in place.
#include <cstdint>

#include "Scripts/Base/ITimeManager.h"

class StageManager;

class TimeManager : public Velmora::Base::ITimeManager {
public:
    TimeManager(StageManager& manager, float day_length);

    // Sets the date and starts the day's count from 0; raises nothing.
    void Init(std::int32_t year, std::int32_t month, std::int32_t day);
    void Set(float day_length) { _day_length = day_length; }
    float DayLength() const { return _day_length; }

    // Once per frame: outside state Work the part of a day already counted is dropped; time
    // beyond the day length is dropped too, never carried into the next day.
    void Work();
    // The next day with its events; on the calendar's last day (Base::kLastYear) none passes.
    void IncreaseDay();

    // year * 10000 + month * 100 + day
    std::int32_t EncodeTime() const;
    static void DecodeTime(std::int32_t time, std::int32_t& year, std::int32_t& month, std::int32_t& day);

    void DoDayChange() { _on_day_change.Raise(); }
    void DoMonthChange() { _on_month_change.Raise(); }
    void DoYearChange() { _on_year_change.Raise(); }

    std::int32_t CurrentYear() const override { return _current_year; }
    std::int32_t CurrentMonth() const override { return _current_month; }
    std::int32_t CurrentDay() const override { return _current_day; }
    Velmora::Base::TimeEvent& OnDayChange() override { return _on_day_change; }
    Velmora::Base::TimeEvent& OnMonthChange() override { return _on_month_change; }
    Velmora::Base::TimeEvent& OnYearChange() override { return _on_year_change; }
    std::int32_t StartDate() const override { return _start_date; }

private:
    std::int32_t _current_year = 0;
    std::int32_t _current_month = 0;
    std::int32_t _current_day = 0;
    std::int32_t _start_date = 0;
    float _day_stamp = 0.0f;
    float _day_length;
    StageManager& _stage_manager;
    Velmora::Base::TimeEvent _on_day_change;
    Velmora::Base::TimeEvent _on_month_change;
    Velmora::Base::TimeEvent _on_year_change;
};
