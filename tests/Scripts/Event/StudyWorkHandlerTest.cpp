#include "../CourseFixture.h"
#include "Scripts/Event/TeachTrigger.h"
#include "Scripts/SaveItem.h"

namespace {

using Velmora::Base::Table;
using Velmora::Data::StudentSkill;

class StudyWorkHandlerTest : public MainRoadTest::CourseStageTest {
protected:
    void PostMoves(const std::string& name, Table moves) { Post(name, Table{{"info", std::move(moves)}}); }
    static Table Move(int grade, int level, int skill, int count)
    {
        return {{"grade", grade}, {"level", level}, {"skill", skill}, {"count", count}};
    }
    std::string Content() { return Text("PopupPanel/Dialog/Content"); }
};

TEST_F(StudyWorkHandlerTest, TheTextSumsEachLevelInTheOrderOfItsFirstEntry)
{
    Classes({1, 2});
    PostMoves("StudyUpWork", Table::array({Move(1, 2, 0, 3), Move(2, 3, 0, 1), Move(2, 2, 3, 2)}));
    ASSERT_TRUE(Active("PopupPanel"));
    EXPECT_NE(Content().find("5名普通学生上升到中等、1名中等学生上升到优等。希望"), std::string::npos) << Content();

    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    Table entry = Move(1, 4, 0, 1);
    entry.erase("count"); // counts 1
    PostMoves("StudyDownWork", Table::array({entry}));
    EXPECT_NE(Content().find("1名优等学生下降到中等。"), std::string::npos) << Content();
}

// Pressed or left to close by itself, the popup moves the students and spends their points.
TEST_F(StudyWorkHandlerTest, ClosingMovesTheStudentsAndSpendsTheirPoints)
{
    Classes({1, 2});
    for (const bool press : {true, false}) {
        SCOPED_TRACE(press ? "pressed" : "timed out");
        const int grade = press ? 1 : 2;
        Velmora::Data::GradeInfo& c = Class(grade);
        c.AppendStudent(2, StudentSkill::None, 5);
        c.UseStudyPoint(2, -1500.0f); // 2.5 times the rise limit of 600
        c.AppendStudent(4, StudentSkill::Math, 3);
        c.UseStudyPoint(4, 325.0f); // 2.5 times the fall limit of -130
        PostMoves("StudyUpWork", Table::array({Move(grade, 2, 0, 2)}));
        if (press) {
            ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
        } else {
            EXPECT_GE(WaitClosed(7.0f), 4.9f);
        }
        PostMoves("StudyDownWork", Table::array({Move(grade, 4, 2, 2)}));
        if (press) {
            ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
        } else {
            EXPECT_GE(WaitClosed(7.0f), 4.9f);
        }
        EXPECT_FALSE(Active("PopupPanel"));
        EXPECT_EQ(c.GetLevelSkill(2, StudentSkill::None), 3);
        EXPECT_EQ(c.GetLevelSkill(3, StudentSkill::None), 2);
        EXPECT_FLOAT_EQ(c.GetUnuseStudy(2), 300.0f);
        EXPECT_EQ(c.GetLevelSkill(4, StudentSkill::Math), 1);
        EXPECT_EQ(c.GetLevelSkill(3, StudentSkill::Math), 2);
        EXPECT_FLOAT_EQ(c.GetUnuseStudy(4), -65.0f);
    }
}

TEST_F(StudyWorkHandlerTest, APendingMoveSurvivesASaveOfTheQueue)
{
    Classes({1});
    Class(1).AppendStudent(3, StudentSkill::None, 4);
    Class(1).UseStudyPoint(3, -1500.0f);
    Velmora::Event::FirstTeachTrigger trigger(School(), stage->EventManager());
    ASSERT_TRUE(trigger.CalcStudyGrow());
    // Through the saved text, as a slot keeps it.
    const Table saved = Velmora::Base::ParseJson(Velmora::Base::WriteJson(stage->EventManager().Pack()));
    stage->EventManager().Reset();
    stage->EventManager().Init(&saved);
    driver.StepFrames(1);
    ASSERT_TRUE(Active("PopupPanel"));
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_EQ(Class(1).GetLevelCount(4), 2);
    EXPECT_FLOAT_EQ(Class(1).GetUnuseStudy(3), 0.0f);
}

// A level holding more students of a skill than its count (altered outside the game), with a move
// of that many queued: the move takes the level's count below 0, as a move takes what the skill
// count says. A month of the term plays on, and what the game then saves loads again and saves
// the same.
TEST_F(StudyWorkHandlerTest, AMoveBeyondItsLevelsCountPlaysAMonthAndItsSaveLoadsAgain)
{
    Classes({1});
    Table game = Velmora::Base::ParseJson(*stage->PackData().text);
    game["school"]["student"]["curdict"]["1"]["leveldict"] =
        Table::array({Table::parse(R"({"count":3,"level":2,"skilldict":{"0":"1000"}})")});
    game["school"]["teach"] = true;
    game["eventmgr"]["uselist"] =
        Table::array({Table{{"name", "StudyUpWork"}, {"args", Table{{"info", Table::array({Move(1, 2, 0, 1000)})}}}}});
    game["eventpdr"]["flags"]["FirstTeach"] = "True";
    game["year"] = 1;
    game["month"] = 9;
    game["day"] = 26;
    stage->StartOld(SaveItem(1, 1, 9, 26, "育才中学"), game);
    // Only the term's steps run, so that no other popup waits for the player.
    for (const char* key :
         {"Enroll",        "IntiEmploy",     "HeadEmploy",    "SelfEmploy",     "TrainEmploy",   "SecondTeach",
          "TeacherRetire", "BuildAging",     "FirstTransfer", "SecondTransfer", "HighTestBegin", "HighTestEnd",
          "HighTestScore", "HighTestResult", "ActiveDeal",    "ContestFinal",   "FixedSponsor",  "MedalIssue",
          "StoryAppear",   "ExpendAdd",      "ExpendWarn",    "ExpendPay",      "Examine"})
        stage->EventProducer().UnRegisterTrigger(key);

    const auto& clock = stage->TimeManager();
    while (clock.CurrentMonth() != 10 || clock.CurrentDay() < 26) {
        driver.StepFrames(1);
        if (Active("PopupPanel")) WaitClosed();
    }
    // The month's own study days move students back and forth from there.
    EXPECT_LT(Class(1).GetLevelCount(2), 0);
    EXPECT_EQ(Class(1).TotalCount(), 3);

    const std::string saved = *stage->PackData().text;
    ASSERT_NO_THROW(stage->StartOld(SaveItem(1, 1, 10, 26, "育才中学"), Velmora::Base::ParseJson(saved)));
    EXPECT_EQ(*stage->PackData().text, saved);
}

TEST_F(StudyWorkHandlerTest, ABrokenListIsLoggedAndTheEventStillEnds)
{
    Classes({1});
    Class(1).AppendStudent(2, StudentSkill::None, 5);
    Table broken = Move(1, 2, 0, 1);
    broken.erase("skill");
    // The first entry moves; a class that has left is passed over; the broken one stops the rest.
    PostMoves("StudyUpWork", Table::array({Move(1, 2, 0, 1), Move(3, 2, 0, 1), broken, Move(1, 2, 0, 1)}));
    ASSERT_TRUE(Active("PopupPanel"));
    EXPECT_NE(Content().find("希望"), std::string::npos) << "shown with the text built so far";
    const auto& level = *Velmora::Conf::ConfManager::Instance().StudentLevels.Get(2);
    EXPECT_NE(Content().find("2名" + level.name + "学生上升到"), std::string::npos)
        << "the two moves before the broken one";
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_FALSE(Active("PopupPanel"));
    driver.StepFrames(1);
    EXPECT_EQ(stage->State(), StageState::Work);
    EXPECT_EQ(Class(1).GetLevelCount(3), 1);
    int faults = 0;
    for (const auto& line : logged) faults += line.find("StudyUpWork: a move has no \"skill\"") != std::string::npos;
    EXPECT_EQ(faults, 2) << "once for the text, once for the moves";

    // Not a list at all, or a move of no students.
    for (const Table& info : {Table("x"), Table::array({Move(1, 2, 0, 0)})}) {
        PostMoves("StudyUpWork", info);
        ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
        EXPECT_FALSE(Active("PopupPanel"));
    }
    EXPECT_EQ(Class(1).GetLevelCount(3), 1);
    EXPECT_FLOAT_EQ(Class(1).GetUnuseStudy(2), -600.0f);
}

} // namespace
