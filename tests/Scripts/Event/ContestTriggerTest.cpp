/*
 * Works the contest trigger on chosen days and reads the events it posts. On a contest's begin day
 * it posts a begin event if the contest is held that year; on the end day it draws awards for the
 * classes and posts an end event only if there are some. The tests edit row 1 of the shared
 * contest table and supply classes, skilled students and a teacher, while a scripted random source
 * keeps the award counts exact.
 */
#include "../SchoolLifeFixture.h"
#include "Scripts/Data/TeacherInfo.h"

#include <optional>

namespace {

using Velmora::Conf::ConfManager;
using Velmora::Conf::StudentCtest;
using Velmora::Data::StudentSkill;
using Names = std::vector<std::string>;

// Shipped row 1: the essay contest (Chinese), from year 2, begins Mar 10, ends Apr 20.
class ContestTriggerTest : public SchoolLifeTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        DrainEvents();
        // Every draw at its low end (installed after the fixture's seed, which would replace it).
        low.emplace(std::make_shared<MainRoadTest::ScriptedRandom>());
    }
    static StudentCtest& Row() { return const_cast<StudentCtest&>(*ConfManager::Instance().StudentCtests.Get(1)); }
    // The day's events of row 1, emptying the queue.
    std::vector<std::unique_ptr<Velmora::Event::EventInfo>> Posted(int year, int month, int day)
    {
        WorkOn("ContestFinal", year, month, day);
        std::vector<std::unique_ptr<Velmora::Event::EventInfo>> out;
        // Events of other contests are removed and dropped as well, so contests that share the day
        // do not disturb the result and the next call starts with an empty queue.
        while (auto info = stage->EventManager().RemoveEvent())
            if (info->GetInt("id") == 1) out.push_back(std::move(info));
        return out;
    }
    Names PostedNames(int year, int month, int day)
    {
        Names names;
        for (const auto& info : Posted(year, month, day))
            names.push_back(info->Name() + ":" + std::to_string(info->GetInt("id")));
        return names;
    }
    // Ten Chinese-skilled students in each given class and one Chinese teacher of the contest level,
    // so that each class draws one award at the low end of the draws.
    void Entrants(std::initializer_list<int> keys)
    {
        const int level = ConfManager::Instance().StudentLevels.begin()->first;
        for (const int key : keys) ASSERT_TRUE(Students().AppendStudent(key, level, StudentSkill::Chinese, 10));
        ASSERT_TRUE(School().TeacherInfo().AppendTeachers(ConfManager::Instance().SchoolParam("TeacherSLevel"), 1, 1));
    }
    // Optional so that the override can be installed at the end of SetUp and still last as long as
    // the fixture.
    std::optional<Engine::ScopedRandomSource> low;
};

TEST_F(ContestTriggerTest, AContestIsHeldInItsYearsFromItsStartYear)
{
    struct Case {
        int times_year, start_year, year;
        bool held;
    };
    // A positive times_year works on the year number itself, not on the years since the start:
    // with 2 from year 1, years 2, 4 and 6 hold the contest, 1 and 3 do not. With 0 or -1 it is
    // held in the tested years from the start year on.
    const Case cases[] = {
        {2, 1, 1, false}, {2, 1, 2, true}, {2, 1, 3, false}, {2, 1, 4, true}, {2, 1, 6, true},
        {0, 2, 1, false}, {0, 2, 2, true}, {0, 2, 3, true},  {1, 1, 3, true}, {-1, 3, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("times " + std::to_string(c.times_year) + ", from " + std::to_string(c.start_year) + ", year " +
                     std::to_string(c.year));
        Row().times_year = c.times_year;
        Row().start_year = c.start_year;
        EXPECT_EQ(PostedNames(c.year, 3, 10), c.held ? Names{"ContestBegin:1"} : Names{});
    }
    // The row still carries the last case, -1 from year 3, so the year qualifies and only the day
    // is one too late.
    EXPECT_EQ(PostedNames(3, 3, 11), Names{});
}

TEST_F(ContestTriggerTest, TheEndDrawsEveryClassAlsoOnePastItsExaminationAndAnnouncesTheAwards)
{
    Classes({1, 2, 3});
    Class(3).HighTestBegin();
    Class(3).HighTestEnd();
    Entrants({1, 3});
    // Only class 2 is listed, yet classes 1 and 3 win awards below: the end draw does not go by
    // this list, unlike the begin notice's count.
    Row().grades = {2};
    const auto posted = Posted(2, 4, 20);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->Name(), "ContestEnd");
    EXPECT_EQ(posted[0]->GetInt("id"), 1);
    EXPECT_EQ(posted[0]->GetInt("total"), 2);
    // One award each for classes 1 and 3 makes the total of 2; class 2 has no entrants and is
    // absent rather than listed with 0.
    EXPECT_EQ(posted[0]->Args()["info"], (Velmora::Base::Table{{"1", "1"}, {"3", "1"}}));
}

TEST_F(ContestTriggerTest, NoAwardNoAnnouncementAndABeginOnTheEndDayOnlyBegins)
{
    Classes({1, 2});
    const int level = ConfManager::Instance().StudentLevels.begin()->first;
    ASSERT_TRUE(Students().AppendStudent(1, level, StudentSkill::Chinese, 10));
    EXPECT_EQ(PostedNames(2, 4, 20), Names{}) << "skilled students but no teacher of the contest level";

    Entrants({2});
    ASSERT_EQ(PostedNames(2, 4, 20), Names{"ContestEnd:1"});
    // Moves the begin onto the end day. Awards are there to announce, as the line before shows,
    // but the begin takes the day and no end event follows.
    Row().begin_month = 4;
    Row().begin_day = 20;
    EXPECT_EQ(PostedNames(2, 4, 20), Names{"ContestBegin:1"});
}

} // namespace
