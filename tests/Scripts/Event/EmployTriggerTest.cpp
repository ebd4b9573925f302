/*
 * Tests how the recruitment triggers draw candidates: which paid entries the money allows, how
 * subjects are weighted and what the posted event carries. Random values come from a script that
 * also records the range of each draw, so the tests can check bounds and order as well as results.
 * A channel is opened and its trigger started before a day's work posts a candidate, and a running
 * cooldown keeps it silent. Money, staff and students belong to the school, which the triggers
 * consult when drawing, so the tests change them between calls.
 */
#include "Scripts/Event/EmployTrigger.h"
#include "../MainRoadFixture.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"

namespace {

using MainRoadTest::ScriptedRandom;
using Velmora::Event::HeadEmployTrigger;
using Velmora::Event::IntiEmployTrigger;
using Velmora::Event::SelfEmployTrigger;
using Velmora::Event::TrainEmployTrigger;

class EmployTriggerTest : public MainRoadTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        DrainEvents();
        script = std::make_shared<ScriptedRandom>();
        // Installed last, so that only draws made after the setup use the script and are recorded.
        scope.emplace(script);
    }
    // Its values are what the coming draws return, even outside the range asked for; once they run
    // out a draw gives the low end. Its asked list keeps each range as a pair with an exclusive
    // upper end.
    std::shared_ptr<ScriptedRandom> script;
    std::optional<Engine::ScopedRandomSource> scope;
};

TEST_F(EmployTriggerTest, PaidDrawOffersOnlyWhatTheMoneyCovers)
{
    IntiEmployTrigger trigger(School(), stage->EventManager());
    std::int32_t wage = 0, cost = 0, fee = 0;
    // Level 1 row: costs 30000/60000/150000, fees 15000/30000/80000, weights 60/30/10.
    SetMoney(45000);
    // 45000 covers 30000 plus 15000 exactly, but not 60000 plus 30000 or 150000 plus 80000, so
    // only the first entry takes part.
    EXPECT_EQ(trigger.RandomLevel(wage, cost, fee), 3);
    EXPECT_EQ(std::make_tuple(wage, cost, fee), std::make_tuple(5500, 30000, 15000));
    EXPECT_EQ(script->asked.back(), std::make_pair(0, 60)) << "only the affordable entry's weight is drawn over";

    SetMoney(44999);
    // One short of the cheapest pair gives -1, and the three outputs are set to 0 instead of
    // keeping the values of the call before.
    EXPECT_EQ(trigger.RandomLevel(wage, cost, fee), -1);
    EXPECT_EQ(std::make_tuple(wage, cost, fee), std::make_tuple(0, 0, 0));

    // More than the dearest pair of 230000, so all three weights take part and the range grows to
    // 60 + 30 + 10 = 100.
    SetMoney(10'000'000);
    script->values = {95}; // past 60 and 30: the third entry
    EXPECT_EQ(trigger.RandomLevel(wage, cost, fee), 5);
    EXPECT_EQ(std::make_tuple(cost, fee), std::make_tuple(150000, 80000));
    EXPECT_EQ(script->asked.back(), std::make_pair(0, 100));
}

TEST_F(EmployTriggerTest, ShortSubjectsWeighAHundredTimesMore)
{
    SelfEmployTrigger trigger(School(), stage->EventManager());
    const auto& subjects = Velmora::Conf::ConfManager::Instance().TeachSubjects;
    std::int32_t plain = 0;
    for (const auto& [id, subject] : subjects) plain += subject->weight;
    // The upper end of the range is the sum of the weights in play, so it tells whether any
    // subject was boosted without looking at the subject drawn.
    trigger.RandomSubject();
    ASSERT_EQ(script->asked.back().second, plain) << "a school without students is short of nothing";

    // A compulsory subject without teachers cannot serve the students of a class.
    School().StudentInfo().EnterEnroll();
    School().StudentInfo().AppendStudent(0, 1, Velmora::Data::StudentSkill::None, 50);
    auto& teachers = School().TeacherInfo();
    // Empties subject 1 level by level. The removal sits in the loop condition, so a removal that
    // fails ends the loop instead of repeating it forever.
    for (const auto& [level, row] : Velmora::Conf::ConfManager::Instance().TeacherLevels)
        while (teachers.SubjectLevelCount(1, level) > 0 && teachers.RemoveTeacher(level, 1)) {
        }
    ASSERT_FALSE(teachers.CheckTeacher(1));
    trigger.RandomSubject();
    // A short subject counts a hundred times. The plain sum already holds its weight once, so 99
    // more are added: a weight of 10 would raise the sum by 990.
    EXPECT_EQ(script->asked.back().second, plain + subjects.Get(1)->weight * 99);
}

TEST_F(EmployTriggerTest, ADrawPastEveryWeightFallsBackToSubjectOne)
{
    SelfEmployTrigger trigger(School(), stage->EventManager());
    // Lies beyond the sum of the weights, so the walk through the subjects ends without a match
    // and the default is returned.
    script->values = {1'000'000};
    EXPECT_EQ(trigger.RandomSubject(), 1);
}

TEST_F(EmployTriggerTest, WorkPostsOneCandidateOnlyOnceTheCooldownIsOver)
{
    TrainEmployTrigger trigger(School(), stage->EventManager());
    School().TeacherInfo().StartEmploy(1);
    trigger.Start();
    ASSERT_EQ(DrainEvents(), std::vector<std::string>{"TrainEmployStart"});
    ASSERT_TRUE(trigger.IsWork());

    // Subject draw 0 (the first subject), then the group size at the low end of its range.
    trigger.Work();
    auto info = stage->EventManager().RemoveEvent();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Name(), "TrainEmployWork");
    // The row is found by school level and then by the drawn subject, so the subject draw also
    // settles the teacher level and the range of the group size.
    const auto& row =
        *Velmora::Conf::ConfManager::Instance().EmployTrains.Get(School().Level()).Get(info->GetInt("subject"));
    EXPECT_EQ(info->GetInt("level"), row.level);
    EXPECT_EQ(info->GetInt("count"), row.min_count);
    // The upper end is exclusive, hence the + 1, without which a group of max_count could never be
    // drawn.
    EXPECT_EQ(script->asked.back(), std::make_pair(row.min_count, row.max_count + 1));
    // A group carries a count and no birth year, while a single candidate of the paid channels
    // carries a birth year.
    EXPECT_FALSE(Velmora::Base::Find(info->Args(), "birth"));

    School().TeacherInfo().HanleEmploy(1); // cooldown of at least mincd days
    // The trigger is still started and works the day, but the cooldown alone keeps it from
    // posting.
    trigger.Work();
    EXPECT_TRUE(DrainEvents().empty());

    trigger.Stop();
    EXPECT_EQ(DrainEvents(), std::vector<std::string>{"TrainEmployStop"});
    EXPECT_FALSE(trigger.IsWork());
}

// A paid channel's candidate, through the registry's steps: the level, wage, cost and fee of one
// drawn entry (the fee of the same index as the cost), then the subject, then a birth year from
// the level's ages.
TEST_F(EmployTriggerTest, PaidChannelsPostOneCandidateWithTheDrawnEntrysCostAndFee)
{
    const auto& conf = Velmora::Conf::ConfManager::Instance();
    // The last row of the school level, as the draw takes it.
    auto level_row = [&](const auto& list) {
        // The type is taken from the list's elements so that one lambda serves both tables. It
        // stays null if no row has the school's level, which the assertion below catches.
        decltype(list.begin()->get()) found = nullptr;
        for (const auto& row : list)
            if (row->school_level == School().Level()) found = row.get();
        return found;
    };
    const auto* head = level_row(conf.EmployHeads);
    const auto* inti = level_row(conf.EmployIntis);
    ASSERT_TRUE(head && inti);
    // Each row is held as EmploySelf for its levels and weights, with the cost and fee lists
    // beside it, so that one loop can check both channels.
    const struct {
        std::int32_t channel;
        std::string prefix;
        const Velmora::Conf::EmploySelf& row;
        const std::vector<int>& costs;
        const std::vector<int>& fees;
    } channels[] = {{Velmora::Data::EmployType::Head, "HeadEmploy", *head, head->costs, head->fees},
                    {Velmora::Data::EmployType::Inti, "IntiEmploy", *inti, inti->costs, inti->fees}};
    const auto& subject = *conf.TeachSubjects.begin();
    // With a weight of 0 the scripted subject draw of 0 would pass over the first subject.
    ASSERT_GT(subject.second->weight, 0);
    // Plenty of money, so that the price does not keep the second entry out of the draw.
    SetMoney(10'000'000);
    for (const auto& c : channels) {
        SCOPED_TRACE(c.prefix);
        ASSERT_GE(c.row.weights.size(), 2u);
        std::unique_ptr<Velmora::Event::EventTrigger> trigger;
        if (c.channel == Velmora::Data::EmployType::Head)
            trigger = std::make_unique<HeadEmployTrigger>(School(), stage->EventManager());
        else trigger = std::make_unique<IntiEmployTrigger>(School(), stage->EventManager());
        School().TeacherInfo().StartEmploy(c.channel);
        trigger->Start();
        ASSERT_EQ(DrainEvents(), std::vector<std::string>{c.prefix + "Start"});

        const std::int32_t level = c.row.levels[1];
        const auto& ages = *conf.TeacherLevels.Get(level);
        // Past the first entry's weight: the second entry; the first subject; the oldest age.
        script->values = {c.row.weights[0], 0, ages.max_age};
        trigger->Work();
        auto info = stage->EventManager().RemoveEvent();
        ASSERT_TRUE(info);
        EXPECT_EQ(info->Name(), c.prefix + "Work");
        EXPECT_EQ(info->GetInt("level"), level);
        EXPECT_EQ(info->GetInt("wage"), ages.wage);
        EXPECT_EQ(info->GetInt("cost"), c.costs[1]);
        EXPECT_EQ(info->GetInt("fee"), c.fees[1]);
        EXPECT_EQ(info->GetInt("subject"), subject.first);
        // The draw gives an age, not a year, so the oldest age yields the earliest birth year.
        EXPECT_EQ(info->GetInt("birth"), stage->TimeManager().CurrentYear() - ages.max_age);
        EXPECT_EQ(script->asked.back(), std::make_pair(ages.min_age, ages.max_age + 1));
        EXPECT_TRUE(DrainEvents().empty()) << "one candidate a day";
    }
}

} // namespace
