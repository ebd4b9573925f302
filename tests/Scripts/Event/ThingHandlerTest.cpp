/*
 * Shows incident popups and their outcomes, presses the buttons and checks what reaches the
 * school. Appear offers an incident: Right settles its money and stores choice 1, Left stores -1,
 * and Middle, where it has a caption, opens another screen over the popup. Outcome shows a result
 * row, whose people come from the arguments stored in Thing(id), so tests set these first. The
 * result takes effect when the popup closes, by Middle or by itself. The last tests feed in
 * oversized or contradictory saved data and check the limits on classes and staff.
 */
#include <algorithm>
#include <cstdlib>

#include "Scripts/Base/CommonTool.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/TeacherInfo.h"
#include "ThingFixture.h"

namespace {

using Velmora::Base::CommonTool;
using Velmora::Data::StudentSkill;

// The incidents' own day stays out of the way: the days that pass while a popup is taken up
// would count the stored arguments down and post kinds of their own.
class ThingHandlerTest : public ThingTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        stage->EventProducer().UnRegisterTrigger("ThingCalc");
    }
    bool Has(const std::string& part) { return Content().find(part) != std::string::npos; }
    // Gives 0 while no choice is stored, which differs from both 1 for Right and -1 for Left.
    int Handle(int id) { return Thing(id).Args().value("handle", 0); }
    void Appear(int id, Table args = Table::object())
    {
        args["id"] = id;
        Show("ThingAppear", std::move(args));
    }
    // Passes nothing but the row's id. The handler gets the incident from that row and the people
    // from the incident's stored arguments.
    void Outcome(int rid) { Show("ThingResult", {{"rid", rid}}); }
};

TEST_F(ThingHandlerTest, TakingAnIncidentOnSettlesItsMoneyAndStoresTheChoice)
{
    struct Case {
        int use_money;
        std::int64_t change;
    };
    // A cost below 0 is a gain: -300 raises the 1000 to 1300, while 700 lowers it to 300.
    for (const Case c : {Case{-300, 300}, Case{0, 0}, Case{700, -700}}) {
        SCOPED_TRACE(c.use_money);
        // Gives each case an incident of its own (507, 510 and 517), so that no stored choice or
        // table row is left over from the case before.
        const int id = 500 + (c.use_money + 1000) / 100;
        Item(id, {{"use_money", c.use_money}, {"desc", "要花{0}"}});
        SetMoney(1000);
        Appear(id);
        EXPECT_EQ(Text("PopupPanel/Dialog/Title"), "事件" + std::to_string(id));
        // The text shows the amount without its sign, so a gain of 300 reads as 300.
        EXPECT_TRUE(Has("要花" + CommonTool::ValueToCStr(std::abs(c.use_money)))) << Content();
        EXPECT_FALSE(Active("PopupPanel/Dialog/Middle")) << "no caption, no Middle";
        ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
        EXPECT_FALSE(Active("PopupPanel"));
        EXPECT_EQ(School().Money(), 1000 + c.change);
        EXPECT_EQ(Handle(id), 1);
    }
}

TEST_F(ThingHandlerTest, AnIncidentTheSchoolCannotPayForStaysOpenUntilIgnored)
{
    Item(301, {{"use_money", 5000}, {"handle_middle", "看看预算"}, {"desc", "{0}来检查，要花{1}"}});
    // One short of the cost, the closest balance that must still be refused.
    SetMoney(4999);
    Appear(301);
    EXPECT_TRUE(Has(Conf().SchoolLevels.Get(School().Level())->organ + "来检查")) << Content();
    ASSERT_TRUE(Click("PopupPanel/Dialog/Right"));
    EXPECT_EQ(Text("PopupPanel/Dialog/Prompt"), Conf().PromptKey("MoneyLess"));
    EXPECT_TRUE(Active("PopupPanel"));
    EXPECT_EQ(School().Money(), 4999);
    // Longer than the roughly five seconds after which an outcome popup closes by itself, so an
    // offer on the same timer would be gone by now.
    driver.StepSeconds(6.0f);
    ASSERT_TRUE(Active("PopupPanel")) << "an offer never closes by itself";

    // The budget screen opens over the offer without answering it. Closing it must bring back both
    // the popup and the Popup state, or the incident could no longer be decided.
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    ASSERT_TRUE(Active("BudgetPanel"));
    ASSERT_TRUE(Click("BudgetPanel/Body/CloseButton"));
    ASSERT_TRUE(Active("PopupPanel"));
    EXPECT_EQ(stage->State(), StageState::Popup);

    ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_EQ(Handle(301), -1);
    EXPECT_EQ(School().Money(), 4999);
}

TEST_F(ThingHandlerTest, ATeacherIncidentAboutOwnStaffShowsTheTeacherStateScreen)
{
    // The have_flag decides which screen Middle opens: 1 leads to the teacher state screen, 0 to
    // the budget.
    for (const int have : {1, 0}) {
        SCOPED_TRACE(have);
        const int id = 201 + have;
        Item(id, {{"have_flag", have}, {"count", 1}, {"handle_middle", "师资"}, {"desc", "{1}{0}要{2}"}});
        Appear(id, {{"level", 1}, {"subject", 2}});
        // For a teacher incident {0} is the level and {1} the subject. The row's text puts {1}
        // first, so a swap of the two would show.
        EXPECT_TRUE(Has(Conf().TeachSubjects.Get(2)->name + Conf().TeacherLevels.Get(1)->name + "要")) << Content();
        ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
        const std::string screen = have > 0 ? "TstatePanel" : "BudgetPanel";
        ASSERT_TRUE(Active(screen));
        EXPECT_FALSE(Active(have > 0 ? "BudgetPanel" : "TstatePanel"));
        ASSERT_TRUE(Click(screen + "/Body/CloseButton"));
        ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
    }
}

TEST_F(ThingHandlerTest, ATeacherOutcomeAddsEveryNamedTeacherWithTheStoredBirthYear)
{
    Item(204, {{"count", 3}});
    Result(2041, 204, 1, 100, {{"add_flag", 1}, {"desc", "{1}{0}来了"}});
    Velmora::Data::TeacherInfo& teachers = School().TeacherInfo();
    // A new school may already have such teachers, so the test compares with the number found and
    // not with 0.
    const int before = teachers.SubjectLevelCount(4, 2);
    Thing(204).SetArgs({{"level", 2}, {"subject", 4}, {"count", 3}, {"birth", -35}, {"handle", 1}});
    Outcome(2041);
    EXPECT_EQ(Text("PopupPanel/Dialog/Title"), "事件204");
    EXPECT_TRUE(Has(Conf().TeachSubjects.Get(4)->name + Conf().TeacherLevels.Get(2)->name + "来了")) << Content();
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_EQ(teachers.SubjectLevelCount(4, 2), before + 3);
    // Counts by birth year, so that teachers who were in the group before with another year are
    // left out. All three hired share the stored -35.
    int born = 0;
    for (const auto& group : teachers.TeacherList())
        if (group->Level() == 2 && group->Subject() == 4)
            born = static_cast<int>(std::count(group->Births().begin(), group->Births().end(), -35));
    EXPECT_EQ(born, 3);
}

TEST_F(ThingHandlerTest, AStudentOutcomeAppliesOnceAndByItselfAfterAWhile)
{
    Classes({1});
    Students().AppendStudent(1, 3, StudentSkill::None, 10);
    Item(103, {{"count", 2}});
    Result(1031, 103, 1, 100, {{"add_flag", -1}, {"desc", "两名{0}走了"}, {"effect_type", 2}, {"effect_value", 7}});
    Thing(103).SetArgs({{"grade", 1}, {"level", 3}, {"skill", 0}, {"count", 2}, {"handle", 1}});
    const int repute = School().Repute();
    Outcome(1031);
    EXPECT_TRUE(Has("两名" + Conf().StudentLevels.Get(3)->name + "走了")) << Content();
    // No button is pressed here. Closing on the timer has to apply the outcome exactly once: 10
    // students become 8 and not 6, and repute rises by 7 and not 14.
    EXPECT_GE(WaitClosed(), 4.9f);
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_EQ(Students().GradeLevelCount(1, 3, true), 8);
    EXPECT_EQ(School().Repute(), repute + 7);
}

TEST_F(ThingHandlerTest, AStudentOutcomeMovesTheNamedStudentsALevel)
{
    Classes({1});
    Students().AppendStudent(1, 3, StudentSkill::Sport, 4);
    Item(105, {{"count", 1}});
    Result(1051, 105, 1, 100, {{"up_flag", 1}});
    Thing(105).SetArgs({{"grade", 1}, {"level", 3}, {"skill", 10}, {"count", 1}});
    const int next = Conf().StudentLevels.Get(3)->up_next;
    // Level 3 must have a level above it in the tables, otherwise there would be nowhere to move
    // the student.
    ASSERT_GE(next, 0);
    Outcome(1051);
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    // One of the four leaves level 3 and turns up at the next level with the skill kept, so the
    // move neither loses nor doubles anyone.
    EXPECT_EQ(Students().GradeLevelCount(1, 3, true), 3);
    EXPECT_EQ(Class(1).GetLevelSkill(next, StudentSkill::Sport), 1);
}

TEST_F(ThingHandlerTest, AnOutcomeWithoutItsPeopleStillAppliesItsEffect)
{
    Classes({1});
    Students().AppendStudent(1, 3, StudentSkill::None, 10);
    Item(103, {{"count", 2}});
    Result(1031, 103, -1, 100, {{"add_flag", -1}, {"desc", "两名{0}走了"}, {"effect_type", 2}, {"effect_value", 5}});
    struct Case {
        const char* what;
        Table args;
    };
    // The class graduated in the meantime; the stored arguments were cleared.
    const Case cases[] = {{"graduated", {{"grade", 1}, {"level", 3}, {"skill", 0}, {"count", 2}}},
                          {"cleared", Table::object()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Class(1).HighTestEnd();
        // The second case takes back the graduation just set, so that the empty arguments alone
        // are what keeps the students in place.
        if (c.args.empty()) Class(1).HTestData().SetState(Velmora::Data::HTestState::None);
        Thing(103).SetArgs(c.args);
        const int repute = School().Repute();
        Outcome(1031);
        if (c.args.empty()) {
            EXPECT_TRUE(Has("两名{0}走了")) << "shown unformatted: " << Content();
        }
        ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
        EXPECT_EQ(Students().GradeLevelCount(1, 3, true), 10);
        // Repute is read afresh in each pass, so both cases have to add their own 5 even though
        // nobody could leave.
        EXPECT_EQ(School().Repute(), repute + 5);
    }
}

TEST_F(ThingHandlerTest, AMoneyLossTheSchoolCannotBearTakesNothing)
{
    Item(301, {{"desc", "{0}"}});
    // A loss of 1000 against a balance of 600 is dropped whole; the balance is not run down to 0
    // or below it.
    Result(3011, 301, 1, 100, {{"effect_type", 1}, {"effect_value", -1000}});
    SetMoney(600);
    Outcome(3011);
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_EQ(School().Money(), 600);
}

TEST_F(ThingHandlerTest, AnOutcomeWithoutARowEndsAtOnce)
{
    // The event carries no rid, so there is no row to show. The closed popup and the null from
    // HandleEvent together tell that it has ended and does not hold up later events.
    Post("ThingResult", Table::object());
    EXPECT_FALSE(Active("PopupPanel"));
    EXPECT_EQ(stage->EventManager().HandleEvent(), nullptr);
}

TEST_F(ThingHandlerTest, SavedArgumentsCannotOverfillAClassOrTheStaff)
{
    Classes({1});
    Item(107, {{"count", 1}});
    Result(1071, 107, 1, 100, {{"add_flag", 1}});
    // The count still fits 32 bits, but a sum of two such counts would not. The class must stop at
    // kMaxCount whatever the arguments ask for.
    Thing(107).SetArgs({{"grade", 1}, {"level", 3}, {"skill", 0}, {"count", 2'000'000'000}});
    Outcome(1071);
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_EQ(Students().GradeCount(1, true), Velmora::Data::SavedForm::kMaxCount);

    Item(207, {{"count", 1}});
    // No teacher level 99 exists, so the staff must stay the same while the repute part of the row
    // still applies.
    Thing(207).SetArgs({{"level", 99}, {"subject", 4}, {"count", 5}});
    const int staff = School().TeacherInfo().TotalCount();
    const int repute = School().Repute();
    Result(2072, 207, -1, 100, {{"add_flag", 1}, {"effect_type", 2}, {"effect_value", 3}});
    Outcome(2072);
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_EQ(School().TeacherInfo().TotalCount(), staff) << "no such teacher level";
    EXPECT_EQ(School().Repute(), repute + 3) << "the rest of the outcome still applies";
}

// A class whose level holds more students of no skill than its count, and a group counted below
// its births (both altered outside the game): an outcome fills each only to what it can come to
// hold, hires and promotes as many teachers as join and no other, and both save what loads again.
TEST_F(ThingHandlerTest, SavedArgumentsFillAClassAndTheStaffOnlyToWhatTheyCanComeToHold)
{
    using Velmora::Data::SavedForm::kMaxCount;
    Classes({1});
    // The level counts 3 students but lists 50000 without a skill. The larger figure is the one
    // that uses up room.
    const Table level{{"count", 3}, {"level", 3}, {"skilldict", Table{{"0", "50000"}}}};
    const Table grade{{"leveldict", Table::array({level})}};
    Class(1).Init(&grade);
    Item(107, {{"count", 1}});
    Result(1071, 107, 1, 100, {{"add_flag", 1}});
    Thing(107).SetArgs({{"grade", 1}, {"level", 3}, {"skill", 0}, {"count", 2'000'000'000}});
    Outcome(1071);
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_EQ(Class(1).Room(), 0);
    // The 50000 already take their share of kMaxCount, so kMaxCount - 50000 students join, on top
    // of the 3 counted before.
    EXPECT_EQ(Class(1).GetLevelCount(3), kMaxCount - 50000 + 3);
    const Table class_packed = Class(1).PackTable();
    Velmora::Data::GradeInfo class_loaded(School());
    EXPECT_NO_THROW(class_loaded.Init(&class_packed));

    Velmora::Data::TeacherInfo& teachers = School().TeacherInfo();
    // The parentheses matter: Table(n, value) makes an array of n equal entries, while braces
    // would make a list of two numbers. With kMaxCount - 10 births on record, ten places are left
    // although the group counts a single teacher.
    const Table group{{"level", 2}, {"subject", 4}, {"count", 1}, {"births", Table(kMaxCount - 10, -30)}};
    const Table staff{{"teacher", Table::array({group})}};
    teachers.Init(&staff);
    Item(204, {{"count", 1}});
    Result(2041, 204, 1, 100, {{"add_flag", 1}, {"up_flag", 1}});
    Thing(204).SetArgs({{"level", 2}, {"subject", 4}, {"count", 2'000'000'000}, {"birth", -35}, {"handle", 1}});
    Outcome(2041);
    ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
    EXPECT_EQ(teachers.Room(), 0);
    EXPECT_EQ(teachers.SubjectLevelCount(4, 2), 1) << "the saved teacher stays";
    // The row both adds and promotes. Ten of the requested two billion fit, and these ten move on
    // to level 3. Promoting by the requested number would have taken the saved teacher along.
    EXPECT_EQ(teachers.SubjectLevelCount(4, 3), 10) << "each one hired is promoted";
    const Table staff_packed = teachers.PackTable();
    Velmora::Data::TeacherInfo staff_loaded(School());
    // Loading throws on data beyond the limits, so a clean load shows that the filled staff can be
    // saved and read back.
    EXPECT_NO_THROW(staff_loaded.Init(&staff_packed));
}

} // namespace
