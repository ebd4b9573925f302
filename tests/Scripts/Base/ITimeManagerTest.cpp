/*
 * Checks the calendar helpers and the listener list that announces time events. Listeners are
 * added with an optional owner pointer, run in turn by Raise, and are removed through that same
 * pointer. The tests collect one letter per call in a string, so both the order and the number of
 * calls show.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Log.h"
#include "Scripts/Base/ITimeManager.h"

using namespace Velmora::Base;

TEST(ITimeManager, DaysInMonthOfTheGameCalendar)
{
    struct Case {
        std::int32_t year, month, days;
    } cases[] = {
        {1, 1, 31},  {1, 2, 28}, {1, 4, 30},   {1, 6, 30},   {1, 7, 31},    {1, 8, 31},    {1, 9, 30},    {1, 11, 30},
        {1, 12, 31}, {4, 2, 29}, {100, 2, 28}, {400, 2, 29}, {1900, 2, 28}, {2000, 2, 29}, {2023, 2, 28}, {2024, 2, 29},
    };
    // Years divisible by 100 are leap years only if 400 divides them too: 100 and 1900 get 28
    // days, 400 and 2000 get 29.
    for (const auto& c : cases) EXPECT_EQ(DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
    // Year, month and day take decimal places of their own: 1 * 10000 + 7 * 100 + 1 = 10701.
    EXPECT_EQ(DateCode(1, 7, 1), 10701);
}

TEST(ITimeManager, TimeEventListenersRunInOrderAndRemoveTheLatestEqual)
{
    TimeEvent event;
    std::string calls;
    int ownerA = 0, ownerB = 0;
    event.Add([&] { calls += "a"; }, &ownerA);
    event.Add([&] { calls += "b"; }, &ownerB);
    event.Add([&] { calls += "A"; }, &ownerA); // the same listener again runs again
    event.Raise();
    EXPECT_EQ(calls, "abA");

    calls.clear();
    event.Remove(&ownerA); // the most recently added of ownerA's goes
    event.Raise();
    EXPECT_EQ(calls, "ab");

    // A listener that unsubscribes another during a raise does not cut that raise short.
    calls.clear();
    event.Add(
        [&] {
            calls += "c";
            event.Remove(&ownerB);
        },
        &ownerA, 1);
    event.Raise();
    event.Raise();
    // The first raise gives "abc", as b had its turn before c removed it; the second gives "ac".
    EXPECT_EQ(calls, "abcac");
}

TEST(ITimeManager, AFailingListenerIsLoggedAndTheOthersStillRun)
{
    std::vector<std::string> logged;
    Engine::SetLogSink([&](Engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    TimeEvent event;
    std::string calls;
    event.Add([&] { calls += "a"; });
    event.Add([] { throw std::runtime_error("no such subject"); });
    event.Add([&] { calls += "c"; });
    event.Raise();
    // The sink refers to the local list, so it is taken out before ASSERT_EQ, which can leave the
    // test early.
    Engine::SetLogSink({});
    EXPECT_EQ(calls, "ac");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("no such subject"), std::string::npos);
}
