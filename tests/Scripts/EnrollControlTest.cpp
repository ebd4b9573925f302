/*
 * Operates the enrolment screen through its dropdowns, plan field and buttons, and compares what
 * it shows with figures worked out from the configuration tables. A confirmed plan is then
 * followed into the school's enrolment data, and in the last test on to the applicant draw, the
 * class target and the transfer event. Refused plans must leave the money and the enrolment flag
 * untouched. The fixture opens the screen with a callback that counts closings; some tests open it
 * again with no callback after changing the students or the plan.
 */
#include "Scripts/EnrollControl.h"
#include "Engine/Dropdown.h"
#include "SchoolLifeFixture.h"
#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/StudentSkill.h"
#include "Scripts/Event/EnrollTrigger.h"

namespace {

class EnrollControlTest : public SchoolLifeTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        screen = stage->EnrollPanel->GetComponent<EnrollControl>();
        screen->Show([this] { ++closed; });
    }
    bool Confirm() { return Click("EnrollPanel/Body/ConfirmButton"); }
    std::string Prompt() { return Text("EnrollPanel/Body/PromptText"); }
    const Velmora::Conf::ConfManager& Conf() { return Velmora::Conf::ConfManager::Instance(); }

    EnrollControl* screen = nullptr;
    // Grows by one when the screen calls the callback given in SetUp. Tests that call
    // Show(nullptr) afterwards do not use it.
    int closed = 0;
};

TEST_F(EnrollControlTest, FiguresFollowTheChosenRows)
{
    const auto& spends = Conf().EnrollSpends.Get(1);
    const auto& charges = Conf().EnrollCharges.Get(1);
    // The whole capacity serves as the free room here because the new school has no students yet.
    const int room = School().HardwareInfo().StudentCapacity();
    const int least = Conf().SchoolParam("EnrollMin");
    // Repute is read at each call, so the expected figure follows the school's present state.
    auto expect = [&](int charge, int spend) { return Conf().CalcEnrollCount(1, charge, spend, School().Repute()); };
    int expected = expect(charges[0]->charge, spends[0]->spend);
    EXPECT_EQ(Text("EnrollPanel/Body/ExpectText"), std::to_string(expected));
    EXPECT_EQ(Text("EnrollPanel/Body/ActualPrompt"), "建筑还能容纳" + std::to_string(room));
    // The room caps the expected intake first and the minimum is applied last, so the minimum wins
    // when the two conflict. With a minimum of 50, an expected intake of 30 and room for 200, the
    // result is max(50, min(30, 200)) = 50.
    int most = std::max(least, std::min(expected, room));
    EXPECT_EQ(Text("EnrollPanel/Body/PlanPrompt"), "最小" + std::to_string(least) + "最大" + std::to_string(most));
    EXPECT_EQ(Text("EnrollPanel/Body/PlanInput"), std::to_string(most));

    // The driver takes the full path starting at Canvas, while the fixture's helpers such as Text
    // and Click take it without that part.
    ASSERT_TRUE(driver.Choose("Canvas/EnrollPanel/Body/CostDrop", 2));
    expected = expect(charges[0]->charge, spends[2]->spend);
    EXPECT_EQ(Text("EnrollPanel/Body/ExpectText"), std::to_string(expected));

    // Confirming pays the chosen row's spend and hands the plan to the campaign.
    const std::int64_t money = School().Money();
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Active("EnrollPanel"));
    EXPECT_EQ(School().Money(), money - spends[2]->spend);
    const auto& enroll = School().EnrollInfo();
    EXPECT_TRUE(enroll.EnrollFlag());
    // The plan field was not edited, so the confirmed plan must be the default for the newly
    // chosen spend and not the one for the first row.
    EXPECT_EQ(enroll.PlanCount(), std::max(least, std::min(expected, room)));
    EXPECT_EQ(enroll.EnrollCharge(), charges[0]->charge);
}

TEST_F(EnrollControlTest, BadPlansAndMissingMoneyAreRefusedFree)
{
    const int least = Conf().SchoolParam("EnrollMin");
    // The highest plan the screen accepts at this point, so one more is the first value over the
    // limit.
    const std::string most = Text("EnrollPanel/Body/ActualText");
    // The last is taken whole and is no 32-bit number.
    const std::string cases[] = {"", std::to_string(least - 1), std::to_string(std::stoi(most) + 1), "12345678901"};
    const std::string replies[] = {"请先输入计划招收人数！", "计划招收人数不能超出限制哦！",
                                   "计划招收人数不能超出限制哦！", "计划招收人数不能超出限制哦！"};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(driver.Type("Canvas/EnrollPanel/Body/PlanInput", cases[i]));
        // The field keeps what was typed instead of correcting it; the refusal comes only on
        // confirming. 12345678901 is above 2147483647, so it must be answered as out of range and
        // not wrap round to a plan that fits.
        EXPECT_EQ(Text("EnrollPanel/Body/PlanInput"), cases[i]);
        ASSERT_TRUE(Confirm());
        EXPECT_EQ(Prompt(), replies[i]) << "plan \"" << cases[i] << "\"";
        EXPECT_TRUE(Active("EnrollPanel/Body/PromptText"));
    }
    // The dearest spend without the money for it.
    ASSERT_TRUE(
        driver.Choose("Canvas/EnrollPanel/Body/CostDrop", static_cast<int>(Conf().EnrollSpends.Get(1).size()) - 1));
    // One short of the price, the closest amount that must still be refused.
    SetMoney(Conf().EnrollSpends.Get(1).back()->spend - 1);
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(Prompt(), Conf().PromptKey("MoneyLess"));
    EXPECT_EQ(School().Money(), Conf().EnrollSpends.Get(1).back()->spend - 1);
    EXPECT_FALSE(School().EnrollInfo().EnrollFlag());
    // None of the five refusals may have closed the screen or called the callback.
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(Active("EnrollPanel"));

    // The free spend and the smallest plan always pass.
    ASSERT_TRUE(driver.Choose("Canvas/EnrollPanel/Body/CostDrop", 0));
    ASSERT_TRUE(driver.Type("Canvas/EnrollPanel/Body/PlanInput", std::to_string(least)));
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(School().EnrollInfo().PlanCount(), least);
}

TEST_F(EnrollControlTest, ASpendBelowNothingIsRefusedByTheMoneyRule)
{
    // The tables load afresh for each test.
    const_cast<Velmora::Conf::EnrollSpend&>(*Conf().EnrollSpends.Get(1).front()).spend = -1000;
    const std::int64_t money = School().Money();
    // Paying a spend of -1000 by subtraction would add 1000 to the money, so the unchanged balance
    // below matters as much as the prompt.
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(Prompt(), Conf().PromptKey("MoneyLess"));
    EXPECT_EQ(School().Money(), money);
    EXPECT_FALSE(School().EnrollInfo().EnrollFlag());
    EXPECT_EQ(closed, 0);
}

TEST_F(EnrollControlTest, TuitionTableUsesTheChargeShownWhenOpened)
{
    ASSERT_TRUE(driver.Choose("Canvas/EnrollPanel/Body/ChargeDrop", 1));
    // Index 1 matches the row chosen in the dropdown. The second row is used so that a table built
    // from the default charge would be noticed.
    const int charge = Conf().EnrollCharges.Get(1)[1]->charge;
    ASSERT_TRUE(Click("EnrollPanel/Body/HelpButton"));
    const auto rows = Rows("EnrollPanel/EhelpPanel/Body/View/Content");
    const auto& level = *Conf().SchoolLevels.Get(1);
    ASSERT_EQ(rows.size(), Conf().StudentLevels.size());
    const auto& first = *Conf().StudentLevels.begin()->second;
    // The tuition is the charge times a percentage, multiplied before the integer division so that
    // small ratios are not cut to 0: a charge of 5000 at 80 gives 400000 / 100 = 4000. The cells
    // of a row are joined with "|".
    EXPECT_EQ(rows[0], first.name + "|" + std::to_string(charge * level.charge_ratios.Get(first.level) / 100) + "|" +
                           std::to_string(level.choose_fees.Get(first.level)));
    ASSERT_TRUE(Click("EnrollPanel/EhelpPanel/Body/CloseButton"));
    ASSERT_TRUE(Click("EnrollPanel/Body/StateButton"));
    EXPECT_TRUE(Active("EnrollPanel/HstatePanel"));
}

TEST_F(EnrollControlTest, PlanFitsBesideTheStudentsAlreadyThere)
{
    const int capacity = School().HardwareInfo().StudentCapacity();
    const int least = Conf().SchoolParam("EnrollMin");
    const int level = Conf().StudentLevels.begin()->first;
    // Free places at the smallest plan and just above it, both below the expected intake.
    for (const int room : {least + 1, least}) {
        SCOPED_TRACE(room);
        Students().EnterEnroll();
        // Fills the school until exactly room places are free. Students already counted are
        // subtracted, so with a capacity of 300, room 51 and 200 present, 300 - 51 - 200 = 49 are
        // added. The second pass then adds only what is still lacking.
        ASSERT_TRUE(Students().AppendStudent(0, level, Velmora::Data::StudentSkill::None,
                                             capacity - room - Students().TotalCount1()));
        Students().EnterNewYear();
        // Opened again so that the limits are worked out from the new number of students.
        screen->Show(nullptr);
        ASSERT_GT(std::stoi(Text("EnrollPanel/Body/ExpectText")), room) << "the bound must be the room";
        EXPECT_EQ(Text("EnrollPanel/Body/ActualPrompt"), "建筑还能容纳" + std::to_string(room));
        EXPECT_LE(std::stoi(Text("EnrollPanel/Body/ActualText")) + Students().TotalCount1(), capacity);
        // One student more than the free places, which the expected intake alone would have
        // allowed.
        ASSERT_TRUE(driver.Type("Canvas/EnrollPanel/Body/PlanInput", std::to_string(room + 1)));
        ASSERT_TRUE(Confirm());
        EXPECT_EQ(Prompt(), "计划招收人数不能超出限制哦！");
        EXPECT_FALSE(School().EnrollInfo().EnrollFlag());
    }
    ASSERT_TRUE(driver.Type("Canvas/EnrollPanel/Body/PlanInput", std::to_string(least)));
    ASSERT_TRUE(Confirm());
    // The last pass left exactly the minimum free, so the smallest plan fills the school to the
    // last place.
    EXPECT_EQ(School().EnrollInfo().PlanCount() + Students().TotalCount1(), capacity);
}

// The ratio the screen hands on is read by the applicant draw, the class's target and the
// transfer windows alike, with the shipped tables.
TEST_F(EnrollControlTest, TheConfirmedPlanPicksTheApplicantMixAndSizesTheClass)
{
    const int expected = std::stoi(Text("EnrollPanel/Body/ExpectText"));
    // With less room than the expected intake, the full plan in the first case would be refused.
    ASSERT_GE(School().HardwareInfo().StudentCapacity(), expected);
    const auto& bands = *Conf().EnrollRandoms.find(Conf().EnrollCharges.Get(1).front()->id);
    ASSERT_GE(bands.size(), 2u);
    ASSERT_LE(bands[0]->up_ratio, 0) << "the first band is the small plan's";
    struct Case {
        int plan;
        // Compared by address below, so the draw has to return the table's own row, not a copy
        // with equal values.
        const Velmora::Conf::EnrollRandom* band;
    };
    // The full intake has to land in the second band and a third of it in the first.
    const Case cases[] = {{expected, bands[1].get()}, {expected / 3, bands[0].get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        screen->Show(nullptr);
        ASSERT_TRUE(driver.Type("Canvas/EnrollPanel/Body/PlanInput", std::to_string(c.plan)));
        ASSERT_TRUE(Confirm());
        auto& enroll = School().EnrollInfo();
        ASSERT_TRUE(enroll.EnrollFlag());
        // The draw is checked while recruiting is still on; the grade's figures are read after
        // StopEnroll.
        EXPECT_EQ(Velmora::Event::EnrollTrigger(School(), stage->EventManager()).GetRandom(), c.band);

        enroll.StopEnroll();
        // One student of tolerance, since a target derived from a ratio can be rounded away from
        // the typed plan.
        EXPECT_NEAR(enroll.GradeTarget(1, false), c.plan, 1);
        EXPECT_NEAR(enroll.GradePlan(1), c.plan, 1);
    }

    // A class recruited to the whole expected intake is at its target: no transfer offers more.
    School().EnrollInfo().Init();
    // Events left from earlier steps would otherwise show up in the final comparison.
    DrainEvents();
    screen->Show(nullptr);
    ASSERT_TRUE(driver.Type("Canvas/EnrollPanel/Body/PlanInput", std::to_string(expected)));
    ASSERT_TRUE(Confirm());
    School().EnrollInfo().StopEnroll();
    Classes({1});
    Students().AppendStudent(1, 2, Velmora::Data::StudentSkill::None, expected);
    EXPECT_EQ(School().EnrollInfo().GradeTarget(1, false), expected);
    WorkOn("FirstTransfer", 3, 8, 10);
    // An empty queue means that the transfer date, 10 August of year 3, passed without an offer.
    EXPECT_EQ(DrainEvents(), std::vector<std::string>{});
}

} // namespace
