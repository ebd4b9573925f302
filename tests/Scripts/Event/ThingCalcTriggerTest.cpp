/*
 * Runs the daily incident calculation against rows written by each test and checks which events it
 * posts and what it stores. Item and Result fill the tables, Run scripts the random draws, works
 * one day and empties the event queue, and the assertions then compare the posted arguments with
 * the state kept in Thing(id). That state carries over from one Run to the next, so tests that
 * call Run repeatedly are stepping through consecutive days of the same incident.
 */
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "ThingFixture.h"
#include <algorithm>

namespace {

using MainRoadTest::ScriptedRandom;

class ThingCalcTriggerTest : public ThingTest::StageTest {
protected:
    // The balance lies far above the cost of 100 that Item gives a row by default, so money holds
    // no incident back unless a test lowers it.
    void SetUp() override
    {
        StageTest::SetUp();
        SetMoney(1'000'000);
    }
    // Values are handed out in the order the trigger asks for them, so a script has to follow the
    // trigger's order of draws. The returned pointer can be kept to read afterwards what was
    // asked.
    std::shared_ptr<ScriptedRandom> Script(std::vector<std::int32_t> values)
    {
        auto source = std::make_shared<ScriptedRandom>();
        source->values = std::move(values);
        return source;
    }
    // One run of the incidents' day; the events it posted.
    std::vector<std::unique_ptr<Velmora::Event::EventInfo>> Run(std::vector<std::int32_t> draws = {})
    {
        // The script is in force until Run returns, which keeps later draws in the test away from
        // it.
        Engine::ScopedRandomSource scoped(Script(std::move(draws)));
        WorkOn("ThingCalc", 3, 10, 2);
        std::vector<std::unique_ptr<Velmora::Event::EventInfo>> posted;
        while (auto info = stage->EventManager().RemoveEvent()) posted.push_back(std::move(info));
        return posted;
    }
};

TEST_F(ThingCalcTriggerTest, AtMostOneKindAppearsAndAFailedRollGivesTheNextKindItsChance)
{
    // With a rate of 50, a roll of 99 fails and a roll of 0 succeeds.
    Item(301, {}, 50);
    Item(302, {}, 50);
    // 301 rolls 99 and stays away; 302 rolls 0, stays 25 days, its outcome due in 3.
    auto posted = Run({99, 0, 25, 3});
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->Name(), "ThingAppear");
    EXPECT_EQ(posted[0]->GetInt("id"), 302);
    EXPECT_EQ(Thing(302).KeepDay(), 25);
    EXPECT_EQ(Thing(302).ResultDay(), 3);
    EXPECT_TRUE(Thing(302).Args().empty());

    // Now 301 appears first, and 302 is not even rolled for.
    auto source = Script({0, 20, 2});
    {
        Engine::ScopedRandomSource scoped(source);
        // Makes 302 idle again. Otherwise its 25 days would keep it from appearing, and the
        // missing roll would prove nothing about the order.
        Thing(302).Reset();
        WorkOn("ThingCalc", 3, 10, 7);
    }
    auto again = DrainEvents();
    EXPECT_EQ(again, std::vector<std::string>{"ThingAppear"});
    EXPECT_EQ(Thing(301).KeepDay(), 20);
    // The three draws are 301's roll, its days to stay and its days to the outcome. A roll for 302
    // would have been a fourth.
    EXPECT_EQ(source->asked.size(), 3u);
}

TEST_F(ThingCalcTriggerTest, AKindAppearsOnlyWhenTheSchoolHoldsMoreThanItsCostAndItIsIdle)
{
    Item(301, {{"use_money", 500}});
    SetMoney(500);
    EXPECT_TRUE(Run().empty()) << "money equal to the cost";
    SetMoney(501);
    // Two days are left: the first run posts nothing, and the second, which uses up the stay, may
    // already post the incident anew.
    Thing(301).SetKeepDay(2);
    EXPECT_TRUE(Run().empty()) << "still keeping its arguments";
    EXPECT_EQ(Run().size(), 1u) << "idle from this run on";
}

TEST_F(ThingCalcTriggerTest, OutcomesAreDrawnFromAFixedHundredForTheStoredChoice)
{
    Item(301);
    // The rows for choice 1 weigh 30 and 50 together, so a roll of 20 falls in the first, 50 in
    // the second (30 to 79), and 85 lies past both. The draw is out of 100 and not out of their
    // sum of 80, which leaves a chance of no outcome at all.
    Result(3011, 301, 1, 30);
    Result(3012, 301, 1, 50);
    Result(3013, 301, -1, 100);
    struct Case {
        int roll;
        int rid;
    };
    for (const Case c : {Case{20, 3011}, Case{50, 3012}, Case{85, 0}}) {
        SCOPED_TRACE(c.roll);
        // Ten days to stay keep 301 from appearing again and using up the scripted roll, while a
        // result day of 1 makes the outcome due in this very run.
        Thing(301).SetKeepDay(10);
        Thing(301).SetResultDay(1);
        Thing(301).Args()["handle"] = 1;
        auto posted = Run({c.roll});
        if (c.rid == 0) {
            EXPECT_TRUE(posted.empty());
        } else {
            ASSERT_EQ(posted.size(), 1u);
            EXPECT_EQ(posted[0]->Name(), "ThingResult");
            EXPECT_EQ(posted[0]->GetInt("rid"), c.rid);
        }
    }
}

TEST_F(ThingCalcTriggerTest, AChoiceForgottenBeforeItsOutcomeCountsAsIgnored)
{
    // A rate of 0 keeps the incident from appearing again once its stay is over, so the outcome is
    // the one event that can be posted.
    Item(301, {}, 0);
    Result(3011, 301, 1, 100);
    Result(3013, 301, -1, 100);
    // The stay ends two runs before the outcome is due. The first run clears the arguments and
    // with them the choice 1, so the third run draws from the rows for -1. Each choice has a
    // weight of 100, so the roll cannot decide the result.
    Thing(301).SetKeepDay(1);
    Thing(301).SetResultDay(3);
    Thing(301).Args()["handle"] = 1;
    EXPECT_TRUE(Run().empty());
    EXPECT_TRUE(Thing(301).Args().empty());
    EXPECT_TRUE(Run().empty());
    auto posted = Run();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->GetInt("rid"), 3013);
}

TEST_F(ThingCalcTriggerTest, AStudentIncidentWithoutPeopleNamesTheClassButNoLevel)
{
    Classes({2});
    Item(101, {{"count", 0}, {"have_flag", 0}});
    auto posted = Run();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->GetInt("grade"), 2);
    EXPECT_EQ(posted[0]->GetInt("level"), -1);
    EXPECT_EQ(Thing(101).Args()["level"], -1);
    EXPECT_EQ(Thing(101).Args()["grade"], 2);
}

TEST_F(ThingCalcTriggerTest, AStudentIncidentNeedsMoreStudentsOfTheSkillThanItNames)
{
    Classes({1});
    // Of the two levels listed, level 4 has no students here, so the incident has to settle on
    // level 2.
    Item(106, {{"count", 3}, {"have_flag", 0}, {"levels", {4, 2}}, {"skill", 10}});
    Students().AppendStudent(1, 2, Velmora::Data::StudentSkill::Sport, 3);
    EXPECT_TRUE(Run().empty()) << "exactly as many as it names";
    Students().AppendStudent(1, 2, Velmora::Data::StudentSkill::Sport, 1);
    auto posted = Run();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->GetInt("level"), 2);
    EXPECT_EQ(posted[0]->GetInt("skill"), 10);
    EXPECT_EQ(posted[0]->GetInt("count"), 3);
}

TEST_F(ThingCalcTriggerTest, ATeacherIncidentPicksALevelAndSubjectWithEnoughTeachers)
{
    Velmora::Data::TeacherInfo& teachers = School().TeacherInfo();
    int top = 0;
    for (const auto& [level, row] : Conf().TeacherLevels) top = std::max(top, level);
    ASSERT_EQ(teachers.LevelCount(top), 0) << "the fixture needs a level nobody holds";
    // All three teachers get subject 3, which makes it the one subject with the two teachers
    // needed at this level, whatever the shuffle does.
    for (int i = 0; i < 3; ++i) teachers.AppendTeacher(top, 3, 1990);
    Item(201, {{"count", 2}, {"have_flag", 1}, {"levels", {top}}});
    // The subject shuffle's draws, then the new teacher's age.
    std::vector<std::int32_t> draws(2 * Conf().TeachSubjects.size(), 0);
    draws.push_back(40);
    auto posted = Run(draws);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->GetInt("level"), top);
    EXPECT_EQ(posted[0]->GetInt("subject"), 3);
    EXPECT_EQ(posted[0]->GetInt("count"), 2);
    // The run is in year 3, so an age of 40 gives the birth year -37. Years before the first are
    // plain negative numbers.
    EXPECT_EQ(posted[0]->GetInt("birth"), 3 - 40);
    EXPECT_EQ(Thing(201).Args()["subject"], 3);
}

TEST_F(ThingCalcTriggerTest, KindsThatCannotArisePassTheRunToTheOthers)
{
    // Without ageing hardware of kind 3, incident 402 has nothing to be about. 150 is barred by
    // its empty list of levels.
    ASSERT_FALSE(School().HardwareInfo().HaveAging(3));
    Item(50);
    Item(402, {{"hkind", 3}});
    Item(150, {{"count", 1}, {"levels", Table::array()}});
    Item(700);
    Item(501);
    Classes({1});
    auto posted = Run();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]->GetInt("id"), 501);
    for (const int id : {50, 402, 150, 700}) EXPECT_EQ(Thing(id).KeepDay(), 0) << id;
}

} // namespace
