#pragma once
// What the model tests share: the small configuration of fixtures/school, a clock that raises
// year, month and day events in the real order, and a random source that plays scripted draws.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Random.h"
#include "Engine/Resources.h"
#include "Scripts/Base/ITimeManager.h"
#include "Scripts/Conf/ConfManager.h"

namespace ModelTest {

class FakeClock : public Velmora::Base::ITimeManager {
public:
    FakeClock(std::int32_t year = 1, std::int32_t month = 7, std::int32_t day = 1) { Set(year, month, day); }

    void Set(std::int32_t year, std::int32_t month, std::int32_t day)
    {
        year_ = year;
        month_ = month;
        day_ = day;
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

private:
    std::int32_t year_ = 1;
    std::int32_t month_ = 7;
    std::int32_t day_ = 1;
    Velmora::Base::TimeEvent day_event_;
    Velmora::Base::TimeEvent month_event_;
    Velmora::Base::TimeEvent year_event_;
};

// Plays queued integer draws; with the queue empty every draw gives its lower bound. A queued
// value outside the asked range is a test fault and throws.
class ScriptedRandom : public Engine::IRandomSource {
public:
    std::deque<std::int32_t> draws;
    // The bounds of every integer draw asked for, in order.
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;

    std::int32_t Range(std::int32_t min, std::int32_t max) override
    {
        asked.emplace_back(min, max);
        if (draws.empty()) return min;
        const std::int32_t v = draws.front();
        draws.pop_front();
        if (max > min && (v < min || v >= max))
            throw std::logic_error("scripted draw " + std::to_string(v) + " outside [" + std::to_string(min) + ", " +
                                   std::to_string(max) + ")");
        return v;
    }
    float Range(float min, float) override { return min; }
};

// Loads fixtures/school once for the whole program; every model test reads the same tables.
inline void LoadSchoolConfig()
{
    static const bool loaded = [] {
        Engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/Scripts/Data/fixtures/school");
        Velmora::Conf::ConfManager::Reset();
        Velmora::Conf::ConfManager::Instance().Init();
        return true;
    }();
    (void)loaded;
}

// A fixture with the configuration loaded, a clock at 1 July of year 1 and scripted draws.
class ModelTestBase : public ::testing::Test {
protected:
    ModelTestBase() { LoadSchoolConfig(); }

    FakeClock clock;
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    Engine::ScopedRandomSource scoped{random};
};

} // namespace ModelTest
