/*
 * Tests when medals are posted: the date in the row, the years allowed by its interval and start
 * year, and the number of students with the medal's skill, set against the medals already won.
 * Posted works the trigger on one date and takes its events off the queue unhandled, so a posting
 * records no medal, and the same students can win again in the next case.
 */
#include "../SchoolLifeFixture.h"

namespace {

using Velmora::Conf::ConfManager;
using Velmora::Conf::StudentMedal;
using Names = std::vector<std::string>;

// Shipped rows 1 (maths gold, Jul 18) and 2 (physics gold, Jul 22), both from year 4, loop 24.
class MedalTriggerTest : public SchoolLifeTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        DrainEvents();
    }
    static StudentMedal& Row(int id)
    {
        return const_cast<StudentMedal&>(*ConfManager::Instance().StudentMedals.Get(id));
    }
    Names Posted(int year, int month, int day)
    {
        WorkOn("MedalIssue", year, month, day);
        Names out;
        while (auto info = stage->EventManager().RemoveEvent())
            out.push_back(info->Name() + ":" + std::to_string(info->GetInt("id")));
        return out;
    }
};

TEST_F(MedalTriggerTest, AMedalCanBeIssuedOnItsDateInItsYears)
{
    // Enough maths-skilled students to win for certain.
    Students().AddSkill(Row(1).skill, Row(1).loop);
    struct Case {
        int every, start_year, year;
        bool issued;
    };
    // A positive interval takes years that divide by it, not years counted from the start: with 4
    // and start 2, year 4 passes and year 6 fails. Zero or less means every year from the start
    // on.
    const Case cases[] = {
        {4, 2, 2, false}, {4, 2, 4, true}, {4, 2, 6, false}, {4, 2, 8, true},  {4, 2, 12, true},
        {0, 2, 1, false}, {0, 2, 2, true}, {0, 2, 3, true},  {-1, 2, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("every " + std::to_string(c.every) + ", from " + std::to_string(c.start_year) + ", year " +
                     std::to_string(c.year));
        Row(1).year = c.every;
        Row(1).start_year = c.start_year;
        EXPECT_EQ(Posted(c.year, Row(1).month, Row(1).day), c.issued ? Names{"MedalIssue:1"} : Names{});
    }
    EXPECT_EQ(Posted(8, Row(1).month, Row(1).day + 1), Names{});
}

TEST_F(MedalTriggerTest, MedalsOfOneDayComeInRowOrderEachByItsOwnSkillAndRecord)
{
    Row(2).month = Row(1).month;
    Row(2).day = Row(1).day;
    Students().AddSkill(Row(1).skill, Row(1).loop);
    Students().AddSkill(Row(2).skill, Row(2).loop);
    EXPECT_EQ(Posted(4, Row(1).month, Row(1).day), (Names{"MedalIssue:1", "MedalIssue:2"}));

    // Won once before, the maths medal needs another loop of skilled students; physics is unaffected.
    Students().MedalData().AddCount(1, 1);
    EXPECT_EQ(Posted(4, Row(1).month, Row(1).day), (Names{"MedalIssue:2"}));
    // With the shipped loop of 24, the second batch makes 48 skilled students, enough for a second
    // maths medal.
    Students().AddSkill(Row(1).skill, Row(1).loop);
    EXPECT_EQ(Posted(4, Row(1).month, Row(1).day), (Names{"MedalIssue:1", "MedalIssue:2"}));
}

} // namespace
