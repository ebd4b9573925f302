/*
 * Drives the contest announcements through the stage's popup and compares their text with messages
 * built from the configuration tables. The begin notice only informs: it closes after about five
 * seconds and leaves the money alone. The end notice waits for a click, and that click adds the
 * awards carried by the event to the classes' contest counts. Events with a missing contest row or
 * a damaged award table must end without crediting anything.
 */
#include "../SchoolLifeFixture.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Event/EventHandler.h"

namespace {

using Velmora::Conf::ConfManager;
using Velmora::Conf::StudentCtest;
using Velmora::Data::StudentSkill;

// Shipped row 1: the essay contest (Chinese, year_flag 0); row 2: the maths league (year_flag 1).
class ContestHandlerTest : public SchoolLifeTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        DrainEvents();
        stage->TimeManager().Init(5, 3, 10);
    }
    static StudentCtest& Row(int id)
    {
        // Casts const away so that a test can edit the loaded row in place; the expected text is
        // built from the same row and follows the edit.
        return const_cast<StudentCtest&>(*ConfManager::Instance().StudentCtests.Get(id));
    }
    static std::string Grade(int key) { return ConfManager::Instance().StudentGrades.Get(key)->name; }
    std::string Expected(const char* name, std::initializer_list<Velmora::Base::FormatArg> args)
    {
        // The popup puts a salutation, a line break and an indent of two full-width spaces before
        // the message, so a comparison has to include them.
        return "校长大人:\n\u3000\u3000" +
               Velmora::Base::Format(ConfManager::Instance().PopupMsgs.Get(name)->content, args);
    }
    void Skilled(int key, int count)
    {
        const int level = ConfManager::Instance().StudentLevels.begin()->first;
        if (count > 0) {
            ASSERT_TRUE(Students().AppendStudent(key, level, StudentSkill::Chinese, count));
        }
    }
};

TEST_F(ContestHandlerTest, TheBeginNoticeCountsTheListedClassesSkilledStudentsAndClosesByItself)
{
    struct Case {
        int first, third;
        std::string entrants;
        int sum;
    };
    // Class 2 gets 7 skilled students but is not in the row's grades, so 5 and 3 give a sum of 8,
    // not 15. A listed class with no entrants drops out of the text together with its separator.
    const Case cases[] = {
        {5, 0, "，其中" + Grade(1) + "5名", 5},
        {5, 3, "，其中" + Grade(1) + "5名、" + Grade(3) + "3名", 8},
        {0, 3, "，其中" + Grade(3) + "3名", 3},
        {0, 0, "", 0},
    };
    Row(1).grades = {1, 3};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entrants);
        Students().Reset();
        Classes({1, 2, 3});
        Skilled(1, c.first);
        Skilled(2, 7);
        Skilled(3, c.third);
        // A class past its examination still enters.
        Class(3).HighTestBegin();
        Class(3).HighTestEnd();
        const std::int64_t money = School().Money();
        Show("ContestBegin", {{"id", 1}});
        // The clock stands in year 5: row 1 with year_flag 0 prints 4 and 5, while row 2 with
        // year_flag 1 prints 5 and 6 in the next test.
        EXPECT_EQ(Content(), Expected("ContestBegin", {4, 5, Row(1).name, c.sum, c.entrants}));
        EXPECT_GE(WaitClosed(), 4.9f);
        EXPECT_TRUE(Ended("ContestBegin"));
        EXPECT_EQ(School().Money(), money);
    }
}

TEST_F(ContestHandlerTest, ConfirmingTheAwardsCreditsOnlyClassesBeforeTheEndOfTheirExamination)
{
    Classes({1, 2, 3});
    Class(3).HighTestBegin();
    Class(3).HighTestEnd();
    Class(1).CTestData().AddCount(2, 4);
    // Brings the prestige up to date with the 4 earlier awards, so that the last comparison
    // measures only what the confirmation adds.
    School().CalcPrestige();
    const std::int32_t prestige = School().Prestige();
    // The table maps a class to its awards, both as strings: 2 for class 1 and 1 for class 3.
    // Class 3 has ended its examination, so its award is not credited, though the text still
    // announces all 3.
    Show("ContestEnd", {{"id", 2}, {"total", 3}, {"info", {{"1", "2"}, {"3", "1"}}}});
    EXPECT_EQ(Content(), Expected("ContestEnd", {5, 6, Row(2).name, 3, Row(2).vice}));
    driver.StepSeconds(6.0f);
    ASSERT_TRUE(Active("PopupPanel")) << "the announcement waits for the player";
    EXPECT_EQ(Class(1).CTestData().GetCount(2), 4) << "nothing counts before the player confirms";

    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_TRUE(Ended("ContestEnd"));
    EXPECT_EQ(Class(1).CTestData().GetCount(2), 6) << "added to the earlier awards";
    EXPECT_EQ(Class(2).CTestData().GetCount(2), 0);
    EXPECT_EQ(Class(3).CTestData().GetCount(2), 0);
    EXPECT_GT(School().Prestige(), prestige);
}

TEST_F(ContestHandlerTest, AnAnnouncementWithoutAwardsOrWithADamagedTableCreditsNothing)
{
    Classes({1});
    // The entry for class 1 is well formed and only the second is not; the count still stays 0, so
    // a table that cannot be read whole credits none of its parts.
    const Velmora::Base::Table damaged = {{"1", "2"}, {"x", "y"}};
    for (const Velmora::Base::Table& args : {Velmora::Base::Table{{"id", 1}, {"total", 2}},
                                             Velmora::Base::Table{{"id", 1}, {"total", 2}, {"info", damaged}}}) {
        SCOPED_TRACE(args.dump());
        Show("ContestEnd", args);
        Click("PopupPanel/Dialog/Middle");
        EXPECT_TRUE(Ended("ContestEnd"));
        EXPECT_EQ(Class(1).CTestData().GetCount(1), 0);
    }
}

TEST_F(ContestHandlerTest, AnEventWithoutItsContestRowEndsAtOnce)
{
    for (const char* name : {"ContestBegin", "ContestEnd"}) {
        SCOPED_TRACE(name);
        // Cleared so that the last logged line can only come from the event posted next.
        logged.clear();
        Post(name, {{"id", 99}});
        EXPECT_TRUE(Ended(name));
        ASSERT_FALSE(logged.empty());
        EXPECT_NE(logged.back().find(std::string("event ") + name + " failed"), std::string::npos) << logged.back();
    }
}

} // namespace
