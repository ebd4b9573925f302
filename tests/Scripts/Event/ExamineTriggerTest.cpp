/*
 * Checks which events the Examine trigger posts on a date, and which classes get scores from it.
 * Posted() works the trigger on one date and empties the queue into strings, so the order of the
 * events is compared as well. Table rows are edited in place to move start years and dates. The
 * last case runs the event producer instead, to show that the schedule reaches the trigger.
 */
#include "../SchoolLifeFixture.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/EventProducer.h"

namespace {

using Velmora::Conf::ConfManager;
using Velmora::Conf::StudentTest;
using Names = std::vector<std::string>;

// Shipped rows: 1 the autumn mid-term (Nov 12, from year 1, rewarded), 3 the spring monthly
// test (Mar 28, from year 2, not rewarded).
class ExamineTriggerTest : public SchoolLifeTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        DrainEvents();
    }
    static StudentTest& Row(int id) { return const_cast<StudentTest&>(*ConfManager::Instance().StudentTests.Get(id)); }
    // The events the day posted, as "name:id", emptying the queue.
    Names Posted(int year, int month, int day)
    {
        WorkOn("Examine", year, month, day);
        Names out;
        while (auto info = stage->EventManager().RemoveEvent())
            out.push_back(info->Name() + ":" + std::to_string(info->GetInt("id")));
        return out;
    }
};

TEST_F(ExamineTriggerTest, ATestIsHeldOnItsDateFromItsStartYearAndARewardedOneOffersTheReward)
{
    // Moving the start from year 1 to 3 puts the limit inside the cases: year 2 posts nothing,
    // year 3 posts both events.
    Row(1).start_year = 3;
    struct Case {
        int year, month, day;
        Names posted;
    };
    const Case cases[] = {
        {1, 11, 12, {}},
        {2, 11, 12, {}},
        {3, 11, 12, {"Examine:1", "ExamineBonus:1"}},
        {4, 11, 12, {"Examine:1", "ExamineBonus:1"}},
        {4, 11, 13, {}},
        {4, 12, 12, {}},
        {4, 3, 28, {"Examine:3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        EXPECT_EQ(Posted(c.year, c.month, c.day), c.posted);
    }
}

TEST_F(ExamineTriggerTest, ClassesBeforeTheirNationalExaminationKeepTheLastTestOfTheDay)
{
    Classes({0, 1, 2, 3});
    // Begun but not ended, the examination already keeps class 3 out of the tests.
    Class(3).HighTestBegin();
    // Two tests on one date: each is posted and regenerates the results.
    Row(3).month = 11;
    Row(3).day = 12;
    Row(3).start_year = 1;
    EXPECT_EQ(Posted(5, 11, 12), (Names{"Examine:1", "ExamineBonus:1", "Examine:3"}));
    for (const int key : {1, 2}) {
        SCOPED_TRACE(key);
        // Row 3 is worked after row 1, so its scores replace those of row 1.
        EXPECT_EQ(Class(key).ScoreData().ID(), 3);
        EXPECT_EQ(Class(key).ScoreData().Year(), 5);
    }
    for (const int key : {0, 3}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Class(key).ScoreData().ID(), -1)
            << "the class being recruited and one in its examination sit no test";
    }
}

TEST_F(ExamineTriggerTest, TheShippedScheduleRunsItOnATestDate)
{
    stage->TimeManager().Init(1, 11, 12);
    stage->EventProducer().Work();
    const Names names = DrainEvents();
    // The producer may post other events that day, so the names are searched for and not compared
    // as a whole list.
    EXPECT_NE(std::find(names.begin(), names.end(), "Examine"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "ExamineBonus"), names.end());
}

} // namespace
