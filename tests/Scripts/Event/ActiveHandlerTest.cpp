/*
 * Opens the offer popup (ActiveAsk) and the holding popup (ActiveHold) for rows of the activity
 * table and checks their texts, buttons and effects. The two are linked by one stored state per
 * activity: the answer to the offer writes it, and the holding popup reads it to choose between
 * the activity and its not-held consequence. Most tests set that state directly and show a single
 * popup, so no test has to play through the calendar between the two dates. Money, teacher feeling
 * and state are compared before and after each answer.
 */
#include "../SchoolLifeFixture.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Data/ActivityInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Event/EventHandler.h"

namespace {

using Velmora::Conf::ConfManager;
using Velmora::Conf::SchoolActive;

// Shipped rows: 1 anniversary (school-wide, flat fee, money effect), 2 sports day and 8 study
// trip (students' activities of the coming and the current school year), 4 teachers' day (with a
// not-held consequence), 5 summer training (teachers', runs 3 days), 6 winter camp (holiday).
class ActiveHandlerTest : public SchoolLifeTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        // Clears what the new school queued, so that only events raised by a test are handled.
        DrainEvents();
    }
    // Gives write access to a row of the shared table, so a change is seen by the handlers too.
    static SchoolActive& Row(int id)
    {
        return const_cast<SchoolActive&>(*ConfManager::Instance().SchoolActives.Get(id));
    }
    // The values met here are -2 for funded, -1 for declined or not held, and the row's keep_days
    // once a held activity starts to run.
    int State(int id) { return School().ActivityInfo().GetActive(id); }
    void SetState(int id, int state) { School().ActivityInfo().SetActive(id, state); }
    bool Has(const std::string& part) { return Content().find(part) != std::string::npos; }
    std::string Caption(const char* button) { return Text(std::string("PopupPanel/Dialog/") + button + "/Label"); }
};

TEST_F(ActiveHandlerTest, AskTextsNameTheSchoolYearAndTheFee)
{
    stage->TimeManager().Init(5, 3, 1);
    Show("ActiveAsk", {{"id", 2}});
    // In March of year 5 the coming school year is 5—6, while the current one, which began the
    // year before, is 4—5.
    EXPECT_TRUE(Has("5—6学年")) << Content();
    ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
    Show("ActiveAsk", {{"id", 8}});
    EXPECT_TRUE(Has("4—5学年")) << Content();
    ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
    Show("ActiveAsk", {{"id", 1}});
    EXPECT_EQ(Text("PopupPanel/Dialog/Title"), Row(1).name);
    EXPECT_TRUE(Has("5年校庆")) << Content();
    // The fee goes through the same formatter as the popup, so the test does not depend on how
    // large sums are written.
    EXPECT_TRUE(Has(Velmora::Base::CommonTool::ValueToCStr(School().GetMoney(Row(1).money_type)))) << Content();
    EXPECT_EQ(Caption("Left"), Row(1).ask_left);
    EXPECT_EQ(Caption("Middle"), Row(1).ask_middle);
    EXPECT_EQ(Caption("Right"), Row(1).ask_right);
    // Longer than the nearly five seconds after which the holding popups close by themselves.
    driver.StepSeconds(6.0f);
    EXPECT_TRUE(Active("PopupPanel")) << "an offer never closes by itself";
}

TEST_F(ActiveHandlerTest, FundingTakesTheFeeOnceAndDecliningTakesNothing)
{
    const std::int32_t fee = School().GetMoney(Row(1).money_type);
    ASSERT_GT(fee, 0);
    // Exactly the fee, so a correct single charge leaves 0 and a fee equal to the balance must be
    // accepted.
    SetMoney(fee);
    Show("ActiveAsk", {{"id", 1}});
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_EQ(School().Money(), 0);
    EXPECT_EQ(State(1), -2);
    EXPECT_FALSE(Active("PopupPanel"));

    // Refilled so that the offer could be paid again; with 0 left, a wrong charge on declining
    // might go unnoticed.
    SetMoney(fee);
    Show("ActiveAsk", {{"id", 1}});
    ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
    EXPECT_EQ(School().Money(), fee);
    EXPECT_EQ(State(1), -1);
}

TEST_F(ActiveHandlerTest, ShortOfMoneyTheOfferStaysOpenOverTheBudgetScreen)
{
    const std::int32_t fee = School().GetMoney(Row(1).money_type);
    SetMoney(fee - 1);
    // Starting from -1 lets the check below show that a failed payment does not mark the activity
    // as funded.
    SetState(1, -1);
    Show("ActiveAsk", {{"id", 1}});
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_EQ(Text("PopupPanel/Dialog/Prompt"), ConfManager::Instance().PromptKey("MoneyLess"));
    EXPECT_TRUE(Active("PopupPanel/Dialog/Prompt"));
    EXPECT_EQ(School().Money(), fee - 1);
    EXPECT_EQ(State(1), -1);
    EXPECT_EQ(stage->State(), StageState::Popup);

    // For this activity the middle button opens the budget screen; for the holiday activity it
    // opens the student state screen.
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_TRUE(Active("BudgetPanel"));
    EXPECT_FALSE(Click("PopupPanel/Dialog/Left")) << "the screen over the popup takes the input";
    ASSERT_TRUE(Click("BudgetPanel/Body/CloseButton"));
    EXPECT_TRUE(Active("PopupPanel"));
    // Closing the upper screen must return the stage to the popup state, because the offer is
    // still unanswered.
    EXPECT_EQ(stage->State(), StageState::Popup);

    ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_EQ(State(1), -1);
}

TEST_F(ActiveHandlerTest, AHolidayOfferShowsTheStudentStateScreen)
{
    Show("ActiveAsk", {{"id", 6}});
    // A remaining brace would mean a placeholder in the text was never filled in.
    EXPECT_EQ(Content().find('{'), std::string::npos) << "shown unformatted: " << Content();
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_TRUE(Active("SstatePanel"));
    EXPECT_FALSE(Active("BudgetPanel"));
    ASSERT_TRUE(Click("SstatePanel/Body/CloseButton"));
    EXPECT_TRUE(Active("PopupPanel"));
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_EQ(State(6), -2);
}

TEST_F(ActiveHandlerTest, AHeldActivityAppliesItsEffectAndRunsByPressOrByItself)
{
    const SchoolActive& training = Row(5);
    for (const bool press : {true, false}) {
        SCOPED_TRACE(press ? "Middle" : "automatic close");
        // Set again for each pass, since the first one leaves keep_days as the state.
        SetState(5, -2);
        // Read inside the loop, so the effect already added by the first pass belongs to the
        // second pass's starting value.
        const std::int32_t feel = School().TeacherFeel();
        Show("ActiveHold", {{"id", 5}});
        EXPECT_TRUE(Has(training.hold_desc)) << Content();
        EXPECT_EQ(Caption("Middle"), training.hold_middle);
        if (press) {
            ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
        } else {
            // With no press the popup has to close by itself, and the effect must be the same as
            // with one.
            EXPECT_GE(WaitClosed(), 4.9f);
        }
        EXPECT_FALSE(Active("PopupPanel"));
        EXPECT_EQ(School().TeacherFeel(), feel + training.hold_effect);
        EXPECT_EQ(State(5), training.keep_days);
    }
}

TEST_F(ActiveHandlerTest, TheAnniversaryBringsTheDonationDrawnWhenItShows)
{
    School().StudentInfo().EnterEnroll();
    School().StudentInfo().AppendStudent(0, ConfManager::Instance().StudentLevels.begin()->first,
                                         Velmora::Data::StudentSkill::None, 300);
    // Drawn here to learn the sum in advance. The test relies on a second draw for the same
    // students giving the same result when the popup appears.
    const std::int32_t donation = School().StudentInfo().GenerateDonate();
    ASSERT_NE(donation, Row(1).hold_effect) << "the fixture must tell the two apart";
    // The year supplies the number in the title text: year 3 gives 3年校庆.
    stage->TimeManager().Init(3, 10, 1);
    SetState(1, -2);
    const std::int64_t money = School().Money();
    Show("ActiveHold", {{"id", 1}});
    EXPECT_TRUE(Has("3年校庆")) << Content();
    EXPECT_TRUE(Has("捐赠了" + Velmora::Base::CommonTool::ValueToCStr(donation))) << Content();
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    // Only the donation is added; the row's own hold_effect must not come on top of it or replace
    // it.
    EXPECT_EQ(School().Money(), money + donation);
    EXPECT_EQ(State(1), Row(1).keep_days);
}

TEST_F(ActiveHandlerTest, AnActivityNotFundedShowsWhatNotHoldingItBrings)
{
    const SchoolActive& day = Row(4);
    // Declined, and a state left over from a run of an earlier year: neither gives the effect unpaid.
    for (const int state : {-1, 0}) {
        SCOPED_TRACE(state);
        SetState(4, state);
        const std::int32_t feel = School().TeacherFeel();
        Show("ActiveHold", {{"id", 4}});
        EXPECT_EQ(Text("PopupPanel/Dialog/Title"), day.name);
        EXPECT_TRUE(Has(day.nhold_desc)) << Content();
        EXPECT_EQ(Caption("Middle"), day.nhold_middle);
        EXPECT_FALSE(Active("PopupPanel/Dialog/Left"));
        EXPECT_FALSE(Active("PopupPanel/Dialog/Right"));
        EXPECT_GE(WaitClosed(), 4.9f);
        EXPECT_EQ(School().TeacherFeel(), feel + day.nhold_effect);
        // A leftover 0 also ends as -1, so both starting states finish alike.
        EXPECT_EQ(State(4), -1);
    }
}

TEST_F(ActiveHandlerTest, AnActivityOfNoKnownTypeEndsAtOnceWithoutEffect)
{
    // A type with no handling, written into an otherwise valid row so that nothing else can cause
    // the failure.
    Row(4).type = 7;
    const std::int64_t money = School().Money();
    for (const char* name : {"ActiveAsk", "ActiveHold"}) {
        SCOPED_TRACE(name);
        SetState(4, -2);
        // Cleared so that the last log entry belongs to the event posted in this pass.
        logged.clear();
        // Posted without Show, because no popup is expected to appear.
        Post(name, {{"id", 4}});
        EXPECT_FALSE(Active("PopupPanel"));
        // The handler must let go of its event even on failure.
        EXPECT_EQ(stage->EventManager().GetEventHandler(name)->Event(), nullptr) << "the event is over";
        ASSERT_FALSE(logged.empty());
        EXPECT_NE(logged.back().find(std::string("event ") + name + " failed"), std::string::npos) << logged.back();
        // The state stays funded: a failed event neither uses up the funding nor starts the
        // activity.
        EXPECT_EQ(State(4), -2);
    }
    EXPECT_EQ(School().Money(), money);
}

} // namespace
