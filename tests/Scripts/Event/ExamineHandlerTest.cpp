/*
 * Drives the two popups of a school test: the notice, which leads to the score screen, and the
 * reward offer, which trades money for student feel. A case shows an event directly or lets the
 * trigger post it on the test's date, clicks the buttons, and then reads money, feel and the event
 * in hand. Expected names and amounts come from the configuration tables, and some rows are edited
 * in place to steer a case.
 */
#include "../SchoolLifeFixture.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Event/EventHandler.h"

namespace {

using Velmora::Conf::ConfManager;
using Velmora::Conf::StudentTest;
using Velmora::Conf::TestBonus;

// Shipped row 1: the autumn mid-term, year_flag 1, rewarded.
class ExamineHandlerTest : public SchoolLifeTest::StageTest {
protected:
    // The base SetUp has to come first, as it provides the stage. Draining the queue after the new
    // school is made leaves the event a case posts as the next one to be handled.
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        DrainEvents();
    }
    // Gives write access to the row held by the shared ConfManager, so an edit reaches the code
    // under test as well. The id must be that of an existing row.
    static StudentTest& Row(int id) { return const_cast<StudentTest&>(*ConfManager::Instance().StudentTests.Get(id)); }
    // The row is looked up by the school's level at the time of the call.
    const TestBonus& Bonus() { return *ConfManager::Instance().TestBonuss.Get(School().Level()); }
    bool Has(const std::string& part) { return Content().find(part) != std::string::npos; }
    std::string Caption(const char* button) { return Text(std::string("PopupPanel/Dialog/") + button + "/Label"); }
};

TEST_F(ExamineHandlerTest, TheNoticeNamesTheTestAndItsSchoolYearAndEndsWhenTheScoresClose)
{
    struct Case {
        int year_flag;
        const char* school_year;
    };
    // In year 5 a flag of 1 names the school year that starts then, 5—6, while 0 and 2 both name
    // the one that ends then, 4—5. The 2 shows that being non-zero is not enough.
    for (const Case c : {Case{1, "5—6学年"}, Case{0, "4—5学年"}, Case{2, "4—5学年"}}) {
        SCOPED_TRACE(c.year_flag);
        Row(1).year_flag = c.year_flag;
        stage->TimeManager().Init(5, 11, 12);
        Show("Examine", {{"id", 1}});
        EXPECT_EQ(Text("PopupPanel/Dialog/Title"), Row(1).name);
        EXPECT_TRUE(Has(c.school_year)) << Content();
        EXPECT_EQ(Caption("Middle"), Row(1).middle);
        EXPECT_FALSE(Active("PopupPanel/Dialog/Left"));
        EXPECT_FALSE(Active("PopupPanel/Dialog/Right"));
        // Six seconds is longer than the five after which the sponsorship popup closes by itself.
        driver.StepSeconds(6.0f);
        ASSERT_TRUE(Active("PopupPanel")) << "the notice waits for the player";

        // This click opens the scores but does not end the event; closing the score screen does.
        ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
        EXPECT_TRUE(Active("ScorePanel"));
        EXPECT_TRUE(Active("PopupPanel")) << "the notice stays under the scores";
        EXPECT_EQ(stage->State(), StageState::Popup);
        ASSERT_TRUE(Click("ScorePanel/Body/CloseButton"));
        EXPECT_TRUE(Ended("Examine"));
    }
}

TEST_F(ExamineHandlerTest, ARewardedTestOffersTheRewardAfterTheScoresAreClosed)
{
    Classes({1});
    WorkOn("Examine", 1, Row(1).month, Row(1).day);
    driver.StepFrames(1);
    ASSERT_EQ(stage->EventManager().HandleEvent()->Name(), "Examine");
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    // Twenty frames give the queued offer time to come up too early, if it were going to.
    for (int i = 0; i < 20; ++i) driver.StepFrames(1);
    EXPECT_EQ(stage->EventManager().HandleEvent()->Name(), "Examine") << "the offer waits behind the score screen";
    ASSERT_TRUE(Click("ScorePanel/Body/CloseButton"));
    // The offer may take some frames to appear. The limit of 200 keeps the loop finite, and the
    // assertion after it reports a popup that did not come.
    for (int i = 0; i < 200 && !Active("PopupPanel"); ++i) driver.StepFrames(1);
    ASSERT_TRUE(Active("PopupPanel"));
    EXPECT_EQ(stage->EventManager().HandleEvent()->Name(), "ExamineBonus");
    EXPECT_EQ(Text("PopupPanel/Dialog/Title"), ConfManager::Instance().PopupMsgs.Get("ExamineBonus")->title);
}

TEST_F(ExamineHandlerTest, TheRewardCountsTheClassesBeforeTheirExaminationEnds)
{
    Classes({1, 2, 3});
    // Class 3 has been through its examination and drops out of the count, which leaves two
    // classes to pay for.
    Class(3).HighTestBegin();
    Class(3).HighTestEnd();
    const std::int64_t money = 2 * static_cast<std::int64_t>(Bonus().money);
    ASSERT_GT(money, 0);
    // The school gets exactly the price, so the purchase must succeed with equal money and end at
    // 0.
    SetMoney(money);
    const std::int32_t feel = School().StudentFeel();
    Show("ExamineBonus", {{"id", 1}});
    const std::string expected = Velmora::Base::Format(ConfManager::Instance().PopupMsgs.Get("ExamineBonus")->content,
                                                       {Row(1).name, Velmora::Base::CommonTool::ValueToCStr(money)});
    EXPECT_TRUE(Has(expected)) << Content();
    driver.StepSeconds(6.0f);
    ASSERT_TRUE(Active("PopupPanel")) << "an offer never closes by itself";

    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_TRUE(Ended("ExamineBonus"));
    EXPECT_EQ(School().Money(), 0);
    EXPECT_EQ(School().StudentFeel(), feel + Bonus().feel);
}

TEST_F(ExamineHandlerTest, DecliningLetsTheStudentsDownAndTakesNoMoney)
{
    Classes({1});
    const std::int64_t money = School().Money();
    const std::int32_t feel = School().StudentFeel();
    Show("ExamineBonus", {{"id", 1}});
    // The feel is read when pressed.
    const_cast<TestBonus&>(Bonus()).feel = 9;
    ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
    EXPECT_TRUE(Ended("ExamineBonus"));
    EXPECT_EQ(School().Money(), money);
    EXPECT_EQ(School().StudentFeel(), feel - 9);
}

TEST_F(ExamineHandlerTest, ShortOfMoneyTheOfferStaysOpenOverTheBudgetScreen)
{
    Classes({1, 2});
    const std::int64_t money = 2 * static_cast<std::int64_t>(Bonus().money);
    // One less than the price for two classes is refused: a prompt appears, and money, feel and
    // the event stay as they were.
    SetMoney(money - 1);
    const std::int32_t feel = School().StudentFeel();
    Show("ExamineBonus", {{"id", 1}});
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_TRUE(Active("PopupPanel/Dialog/Prompt"));
    EXPECT_EQ(Text("PopupPanel/Dialog/Prompt"), ConfManager::Instance().PromptKey("MoneyLess"));
    EXPECT_EQ(School().Money(), money - 1);
    EXPECT_EQ(School().StudentFeel(), feel);
    EXPECT_EQ(stage->State(), StageState::Popup);

    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_TRUE(Active("BudgetPanel"));
    ASSERT_TRUE(Click("BudgetPanel/Body/CloseButton"));
    EXPECT_TRUE(Active("PopupPanel"));
    EXPECT_EQ(stage->EventManager().GetEventHandler("ExamineBonus")->Event()->Name(), "ExamineBonus");

    // A class leaving meanwhile does not change the amount offered.
    Students().EnterNewYear();
    Students().EnterNewYear();
    // One of the two classes has left, so an amount worked out afresh would be halved. Ending at
    // exactly 0 shows that the amount first offered is charged.
    ASSERT_EQ(Students().CurDict().size(), 1u);
    SetMoney(money);
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_TRUE(Ended("ExamineBonus"));
    EXPECT_EQ(School().Money(), 0);
    EXPECT_EQ(School().StudentFeel(), feel + Bonus().feel);
}

TEST_F(ExamineHandlerTest, WithoutAClassTheRewardIsFreeAndStillCheers)
{
    // The price is the bonus times the number of classes, here 0, so an empty purse covers it.
    SetMoney(0);
    const std::int32_t feel = School().StudentFeel();
    Show("ExamineBonus", {{"id", 1}});
    EXPECT_TRUE(Has(Row(1).name + "已经结束")) << Content();
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_TRUE(Ended("ExamineBonus"));
    EXPECT_EQ(School().Money(), 0);
    EXPECT_EQ(School().StudentFeel(), feel + Bonus().feel);
}

TEST_F(ExamineHandlerTest, AnEventWithoutItsTestRowEndsAtOnce)
{
    const std::int64_t money = School().Money();
    for (const char* name : {"Examine", "ExamineBonus"}) {
        SCOPED_TRACE(name);
        // Clearing the log for each name ties the last line to the event posted next.
        logged.clear();
        // The event is posted without an id, so no test row can be found for it. It is logged as
        // failed and ends without a popup to click.
        Post(name);
        EXPECT_TRUE(Ended(name));
        ASSERT_FALSE(logged.empty());
        EXPECT_NE(logged.back().find(std::string("event ") + name + " failed"), std::string::npos) << logged.back();
    }
    EXPECT_EQ(School().Money(), money);
}

} // namespace
