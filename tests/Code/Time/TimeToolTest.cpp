/*
 * Checks date packing, the rounded time stamp, the zone offset and the compile-time platform
 * flags. The clock tests replace the engine's clock with a fixed moment and the zone tests change
 * TZ. Both are state of the whole process, so a fixture and a scope object undo them afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Code/Time/TimeTool.h"
#include "Code/Tool/PlatformTool.h"
#include "Engine/Device.h"

namespace {

using Engine::Device::Clock;

// Counts from the clock's epoch, so negative values give moments before it.
Clock::time_point AtMilliseconds(std::int64_t ms) { return Clock::time_point{} + std::chrono::milliseconds(ms); }

// Sets TZ for one test and restores it after.
class ScopedZone {
public:
    explicit ScopedZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
    }
    ~ScopedZone()
    {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        // Changing the variable does not by itself update the C library's zone data; tzset makes
        // it read the restored value.
        tzset();
    }

private:
    std::optional<std::string> old_;
};

class TimeToolClock : public ::testing::Test {
protected:
    // An empty function takes the test's clock out again, so later tests do not see a frozen time.
    void TearDown() override { Engine::Device::SetClock({}); }
};

} // namespace

TEST(TimeTool, PackedDatesRoundTrip)
{
    // 1 * 10000 + 7 * 100 + 1 = 10701; a small year simply gives fewer digits.
    EXPECT_EQ(TimeTool::DateToInt(1, 7, 1), 10701);
    EXPECT_EQ(TimeTool::DateToInt(2023, 7, 1), 20230701);
    EXPECT_EQ(TimeTool::DateToInt(2023, 12), 202312);
    std::int32_t y = 0, m = 0, d = 0;
    TimeTool::IntToDate(10701, y, m, d);
    EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{1, 7, 1}));
    TimeTool::IntToDate(202312, y, m);
    EXPECT_EQ((std::tuple{y, m}), (std::tuple{2023, 12}));
    // No range checks: values that are no date give the arithmetic, cut toward zero.
    TimeTool::IntToDate(-10701, y, m, d);
    // -10701 / 10000 is -1 with -701 left over, and -701 / 100 is -7 with -1 left over, so all
    // three parts carry the sign.
    EXPECT_EQ((std::tuple{y, m, d}), (std::tuple{-1, -7, -1}));
    TimeTool::IntToDate(1399, y, m);
    EXPECT_EQ((std::tuple{y, m}), (std::tuple{13, 99}));
    // Packing out-of-range parts wraps as 32-bit arithmetic instead of overflowing.
    EXPECT_EQ(TimeTool::DateToInt(300000, 1, 1), static_cast<std::int32_t>(3000000000u + 101u));
}

TEST_F(TimeToolClock, TimeStampRoundsHalvesToEven)
{
    struct Case {
        std::int64_t ms;
        std::int64_t seconds;
    } cases[] = {
        {0, 0}, {500, 0}, {1500, 2}, {2500, 2}, {2501, 3}, {1499, 1}, {1700000000400, 1700000000}, {-1500, -2},
    };
    // Exact halves go to the even neighbour: 1500 and 2500 both give 2, and -1500 gives -2. One
    // millisecond past the half, 2501 rounds up to 3.
    for (const auto& c : cases) {
        Engine::Device::SetClock([ms = c.ms] { return AtMilliseconds(ms); });
        EXPECT_EQ(TimeTool::TimeStamp(), c.seconds) << c.ms;
    }
}

TEST_F(TimeToolClock, GetZoneCutsOffsetToWholeHours)
{
    // POSIX TZ strings count west of Greenwich as positive.
    struct Case {
        const char* tz;
        std::int32_t hours;
    } cases[] = {
        {"UTC0", 0}, {"CST-8", 8}, {"IST-5:30", 5}, {"NST3:30", -3}, {"MART9:30", -9}, {"EST5", -5},
    };
    // None of these zones has daylight saving, so the current date does not matter. Half hours are
    // cut toward zero: 5:30 ahead gives 5 and 3:30 behind gives -3, not -4.
    for (const auto& c : cases) {
        ScopedZone zone(c.tz);
        EXPECT_EQ(TimeTool::GetZone(), c.hours) << c.tz;
    }
    // Daylight saving counts: Central European summer time is two hours ahead.
    Engine::Device::SetClock([] { return AtMilliseconds(1751371200000); }); // 2025-07-01 12:00 UTC
    // The rule runs summer time from the last Sunday in March to the last Sunday in October. The
    // fixed July moment lies between them, so the standard hour and the summer hour add up to 2.
    ScopedZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(TimeTool::GetZone(), 2);
}

TEST(PlatformTool, LinuxBuildIsPcOnly)
{
    // These are checked while compiling, so a wrong flag stops the build instead of failing a
    // test.
    static_assert(PlatformTool::IsPC() && PlatformTool::IsPCNoE());
    static_assert(!PlatformTool::IsAndroid() && !PlatformTool::IsAndroidNoE());
    static_assert(!PlatformTool::IsIOS() && !PlatformTool::IsIOSNoE() && !PlatformTool::IsEditor());
}
