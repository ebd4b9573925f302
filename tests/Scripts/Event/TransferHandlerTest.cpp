/*
 * Shows the four transfer popups, in which students join or leave class 1 in a first or second
 * window, and checks the class, the money and the cooldown after each answer. Show posts an event
 * whose info table gives the number of movers per level. Right accepts or pays, Left refuses
 * joiners or lets leavers go unpaid, and Middle confirms a first-window leaving or opens the loan
 * screen. An answer that ends the event restarts the cooldown, while a failed payment leaves the
 * popup open and changes nothing.
 */
#include "../SchoolLifeFixture.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/StudentSkill.h"

namespace {

using Velmora::Base::CommonTool;
using Velmora::Base::Table;
using Velmora::Conf::ConfManager;
using Velmora::Data::StudentSkill;

// Class 1 of 20 level-3 and 10 level-5 students; the popups name level 5 (S) and 4 (A).
class TransferHandlerTest : public SchoolLifeTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        QuietSchool();
        Classes({1});
        Students().AppendStudent(1, 3, StudentSkill::None, 20);
        Students().AppendStudent(1, 5, StudentSkill::None, 10);
    }
    int At(int level) { return Students().GradeLevelCount(1, level, true); }
    // TransferState is true when transfers may happen again, so the cooldown is its opposite.
    bool Cooling() { return !School().EnrollInfo().TransferState(); }
    bool Has(const std::string& part) { return Content().find(part) != std::string::npos; }
    // Builds the info table in the form an event carries it, with levels as keys and counts as
    // strings. A level with no movers is still listed, as "0".
    static Table Movers(int level3, int level5)
    {
        return {{"3", std::to_string(level3)}, {"5", std::to_string(level5)}};
    }
};

TEST_F(TransferHandlerTest, AcceptedJoinersPayTheirFeesAndJoinTheClass)
{
    SetMoney(1000);
    // The fees are 900 for the whole group and not per student, so accepting takes the balance
    // from 1000 to 1900.
    Show("FirstTransferIn", {{"grade", 1}, {"fees", 900}, {"info", Movers(2, 1)}, {"count", 3}, {"reason", 2}});
    EXPECT_TRUE(Has("3名")) << Content();
    EXPECT_TRUE(Has("高中2年级")) << "the first window names the coming year: " << Content();
    EXPECT_TRUE(Has(ConfManager::Instance().EnrollTranss.Get(2)->name)) << Content();
    EXPECT_TRUE(Has(ConfManager::Instance().StudentLevels.Get(5)->name + "1人")) << Content();
    EXPECT_TRUE(Has(CommonTool::ValueToCStr(900))) << Content();
    EXPECT_FALSE(Active("PopupPanel/Dialog/Middle"));
    // Outlasts the time after which a first-window leaving closes by itself, at least 4.9 seconds.
    driver.StepSeconds(6.0f);
    ASSERT_TRUE(Active("PopupPanel")) << "an offer never closes by itself";

    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_EQ(School().Money(), 1900);
    EXPECT_EQ(At(3), 22);
    EXPECT_EQ(At(5), 11);
    EXPECT_TRUE(Cooling());
}

TEST_F(TransferHandlerTest, RefusedJoinersChangeNothingButTheCooldown)
{
    SetMoney(1000);
    const struct {
        const char* event;
        const char* named; // the first window names the coming year, the second the class key
    } windows[] = {{"FirstTransferIn", "高中2年级"}, {"SecondTransferIn", "高中1年级"}};
    for (const auto& window : windows) {
        SCOPED_TRACE(window.event);
        while (Cooling()) School().EnrollInfo().Dayhandle();
        Show(window.event, {{"grade", 1}, {"fees", 900}, {"charge", 50}, {"info", Movers(2, 1)}, {"count", 3}});
        EXPECT_TRUE(Has(window.named)) << Content();
        ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
        EXPECT_TRUE(Ended(window.event));
        EXPECT_EQ(School().Money(), 1000);
        EXPECT_EQ(At(3), 20);
        EXPECT_EQ(At(5), 10);
        EXPECT_TRUE(Cooling());
    }

    // The cooldown from the loop is still running, yet the popup opens: the handler shows whatever
    // event it is given.
    Show("SecondTransferIn", {{"grade", 1}, {"fees", 900}, {"charge", 50}, {"info", Movers(2, 1)}, {"count", 3}});
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_EQ(School().Money(), 1950) << "fees and the tuition share";
}

TEST_F(TransferHandlerTest, FirstWindowLeaversGoOnceByPressOrByThemselves)
{
    // Both ways of closing must take the four students once: level 3 goes from 20 to 16 and then
    // to 12.
    for (const bool press : {true, false}) {
        SCOPED_TRACE(press ? "Middle" : "automatic close");
        const int before = At(3);
        Show("FirstTransferOut", {{"grade", 1}, {"info", Movers(4, 0)}, {"count", 4}});
        if (press) ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
        else EXPECT_GE(WaitClosed(), 4.9f);
        EXPECT_FALSE(Active("PopupPanel"));
        EXPECT_EQ(At(3), before - 4);
        EXPECT_TRUE(Cooling());
    }
}

TEST_F(TransferHandlerTest, LeaversWhoAreNoLongerThereLeaveOnlyTheOtherLevels)
{
    // Level 5 has 10 students and 11 are to leave. The level is then passed over whole and not
    // emptied, while level 3 still loses its 2.
    Show("FirstTransferOut", {{"grade", 1}, {"info", Movers(2, 11)}, {"count", 13}});
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_EQ(At(3), 18);
    EXPECT_EQ(At(5), 10);
}

TEST_F(TransferHandlerTest, OwedTuitionIsPaidBackOrRefusedAndTheLoanScreenOpensOverThePopup)
{
    const Table event = {{"grade", 1}, {"charge", 500}, {"info", Movers(1, 1)}, {"count", 2}};
    // 100 short of the charge, so the first press of Right has to fail and the loan becomes worth
    // offering.
    SetMoney(400);
    Show("SecondTransferOut", event);
    EXPECT_TRUE(Has(CommonTool::ValueToCStr(500))) << Content();
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_EQ(Text("PopupPanel/Dialog/Prompt"), ConfManager::Instance().PromptKey("MoneyLess"));
    EXPECT_EQ(School().Money(), 400);
    EXPECT_FALSE(Cooling()) << "a failed payment restarts nothing";
    EXPECT_EQ(At(3), 20);

    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    ASSERT_TRUE(Active("LoanPanel"));
    ASSERT_TRUE(Click("LoanPanel/Body/ConfirmButton"));
    EXPECT_FALSE(Active("LoanPanel"));
    // Taking the loan returns to the same unanswered popup, and Right can be tried again with the
    // new balance.
    ASSERT_TRUE(Active("PopupPanel"));
    EXPECT_EQ(stage->State(), StageState::Popup);
    const std::int64_t borrowed = School().Money();
    // Checked before the second press, because a loan too small for the charge would make that
    // press fail for a reason the test is not about.
    ASSERT_GE(borrowed, 500);
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_EQ(School().Money(), borrowed - 500);
    EXPECT_EQ(At(3), 19);
    EXPECT_EQ(At(5), 9);
    EXPECT_TRUE(Cooling());

    // A loan runs now: no loan is offered, and Left lets the students go unpaid.
    Show("SecondTransferOut", {{"grade", 1}, {"charge", 1'000'000'000}, {"info", Movers(1, 0)}, {"count", 1}});
    EXPECT_FALSE(Active("PopupPanel/Dialog/Middle"));
    const std::int64_t money = School().Money();
    ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
    EXPECT_EQ(School().Money(), money);
    EXPECT_EQ(At(3), 18);
}

TEST_F(TransferHandlerTest, ASchoolThatCanPayIsNotOfferedALoan)
{
    SetMoney(600);
    Show("SecondTransferOut", {{"grade", 1}, {"charge", 500}, {"info", Movers(1, 0)}, {"count", 1}});
    EXPECT_FALSE(Active("PopupPanel/Dialog/Middle"));
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_EQ(School().Money(), 100);
}

TEST_F(TransferHandlerTest, ASavedEventCannotOverfillAClassOrAddUnknownLevelsOrTakeMoney)
{
    SetMoney(1000);
    // Three bad figures at once: a count that would overfill the class, a level 99 that does not
    // exist, and fees below 0. Each must be stopped without keeping the popup from closing.
    Show("FirstTransferIn",
         {{"grade", 1}, {"fees", -700}, {"info", Table{{"3", "2000000000"}, {"99", "5"}}}, {"count", 7}});
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_EQ(Students().GradeCount(1, true), Velmora::Data::SavedForm::kMaxCount);
    EXPECT_EQ(At(99), 0);
    EXPECT_EQ(School().Money(), 1000);
}

// The money figures are taken as the event holds them: joiners pay fees and charge together, and
// what adds up below 0 adds nothing; a charge below 0 cannot be paid back, and Left still ends it.
TEST_F(TransferHandlerTest, MoneyFiguresAreTakenAsTheEventHoldsThem)
{
    struct Row {
        const char* event;
        int fees, charge;
        std::int64_t gained;
    };
    // The sum of fees and charge counts: 900 - 50 gives 850, while -700 + 50 is still below 0 and
    // gives nothing.
    const Row rows[] = {
        {"FirstTransferIn", -700, 0, 0}, {"SecondTransferIn", 900, -50, 850}, {"SecondTransferIn", -700, 50, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.event) + " " + std::to_string(row.fees) + " " + std::to_string(row.charge));
        // Set again for each row, so that every gain is measured from 1000.
        SetMoney(1000);
        Show(row.event,
             {{"grade", 1}, {"fees", row.fees}, {"charge", row.charge}, {"info", Movers(1, 0)}, {"count", 1}});
        ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
        EXPECT_FALSE(Active("PopupPanel"));
        EXPECT_EQ(School().Money(), 1000 + row.gained);
    }

    SetMoney(1000);
    const int before = At(3);
    Show("SecondTransferOut", {{"grade", 1}, {"charge", -300}, {"info", Movers(1, 0)}, {"count", 1}});
    EXPECT_TRUE(Has("-300")) << Content();
    EXPECT_FALSE(Active("PopupPanel/Dialog/Middle"));
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    // The refusal uses the same prompt as a lack of money, although the school holds 1000. Without
    // it, paying back -300 would add money to the school.
    EXPECT_EQ(Text("PopupPanel/Dialog/Prompt"), ConfManager::Instance().PromptKey("MoneyLess"));
    EXPECT_TRUE(Active("PopupPanel"));
    EXPECT_EQ(At(3), before);
    ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_EQ(At(3), before - 1);
    EXPECT_EQ(School().Money(), 1000);
}

// A class (altered outside the game) whose level holds more students of no skill than its count:
// a move may yet take them all, so joiners fill the class only to what its levels can come to
// hold, and the class saves what loads again.
TEST_F(TransferHandlerTest, JoinersFillAClassOnlyToWhatItsLevelsCanComeToHold)
{
    const Table saved{
        {"leveldict", Table::array({Table{{"count", 3}, {"level", 3}, {"skilldict", Table{{"0", "50000"}}}}})}};
    // Replaces the 30 students from SetUp, so the room left depends on this one level.
    Class(1).Init(&saved);
    Show("FirstTransferIn", {{"grade", 1}, {"fees", 0}, {"info", Table{{"3", "2000000000"}}}, {"count", 7}});
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_EQ(Class(1).Room(), 0);
    // The 50000 on record count against the limit in place of the 3, so kMaxCount - 50000 joiners
    // fit and are added to those 3.
    EXPECT_EQ(At(3), Velmora::Data::SavedForm::kMaxCount - 50000 + 3);
    const Table packed = Class(1).PackTable();
    Velmora::Data::GradeInfo loaded(School());
    // Init throws when a saved class goes past what it may hold, so this fails if the joiners were
    // measured by the level's count alone.
    EXPECT_NO_THROW(loaded.Init(&packed));
}

} // namespace
