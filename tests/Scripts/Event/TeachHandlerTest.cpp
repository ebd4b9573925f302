/*
 * Drives the popups that open and close the school terms. An opening waits for its button, then
 * leads through one course screen per class to be planned, and only after the last confirmation
 * does the term start; a first term also moves the classes up and collects the tuition. A closing
 * ends the term by press or by its own countdown. The fixture sets a course budget that every plan
 * meets unchanged, so PlanAll can confirm screen after screen.
 */
#include "Scripts/Event/TeachHandler.h"
#include "../CourseFixture.h"
#include "Scripts/Data/CourseInfo.h"
#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/TeacherInfo.h"

namespace {

using Velmora::Base::Table;
using Velmora::Data::StudentSkill;

class TeachHandlerTest : public MainRoadTest::CourseStageTest {
protected:
    void SetUp() override
    {
        CourseStageTest::SetUp();
        FitBudget();
    }
    // A budget that the shown minimums fill exactly, so that every plan confirms at once.
    void FitBudget()
    {
        auto& conf = Velmora::Conf::ConfManager::Instance();
        int minimums = 0;
        // A subject counts when it is compulsory or the school has a teacher for it. With
        // less_count 4 for a compulsory subject, 3 for a taught one and 2 for one that is neither,
        // the total is 7. The sum depends on the staff, so it has to be taken again after a new
        // school is founded.
        for (const auto& [id, subject] : conf.TeachSubjects)
            if (subject->must != 0 || School().TeacherInfo().SubjectCount(id) > 0) minimums += subject->less_count;
        conf.SchoolParams.set("TotalCourse", minimums);
    }
    void Tuition(int charge) { School().EnrollInfo().StartEnroll(0, charge, 10, 1.0f); }
    // Presses the opening's button and confirms every course screen; their titles.
    std::vector<std::string> PlanAll()
    {
        std::vector<std::string> titles;
        EXPECT_TRUE(Click("PopupPanel/Dialog/Middle"));
        // The limit of 5 ends the loop when a confirmation is refused and the screen stays open;
        // the refusal is then reported with the failed click.
        while (Active("CoursePanel") && titles.size() < 5) {
            EXPECT_TRUE(Active("PopupPanel")) << "the popup stays under the plans";
            titles.push_back(Text("CoursePanel/Body/Title"));
            EXPECT_TRUE(Click("CoursePanel/Body/ConfirmButton")) << driver.refusal();
        }
        EXPECT_FALSE(Active("PopupPanel"));
        return titles;
    }
    std::string Content() { return Text("PopupPanel/Dialog/Content"); }
    bool Contains(const std::string& part) { return Content().find(part) != std::string::npos; }
};

TEST_F(TeachHandlerTest, ANewSchoolPlansItsIncomingClassThenMovesItUpAndTakesTheTuition)
{
    // Key 0 is the incoming class, which becomes class 1 when the first term opens.
    Classes({0});
    Class(0).AppendStudent(3, StudentSkill::None, 10);
    Tuition(3);
    const std::int64_t money = School().Money();
    Post("FirstTeachStart");
    ASSERT_TRUE(Active("PopupPanel"));
    EXPECT_TRUE(Contains("1—2学年第一学期")) << Content();
    EXPECT_TRUE(Contains("全校共有学生10人，其中新生10人")) << Content();
    EXPECT_TRUE(Contains("全校共有教师" + std::to_string(School().TeacherInfo().TotalCount()) + "人")) << Content();
    EXPECT_TRUE(Contains("学费共计30")) << Content();

    // Eight seconds outlast the countdown of about five that closes the term-end popups.
    WaitClosed(8.0f);
    ASSERT_TRUE(Active("PopupPanel")) << "an opening never closes by itself";
    EXPECT_FALSE(School().Teach());

    EXPECT_EQ(PlanAll(), std::vector<std::string>{"高一课程安排"});
    EXPECT_EQ(School().Money(), money + 30);
    EXPECT_TRUE(School().Teach());
    EXPECT_FALSE(Students().GetGradeInfo(0, true));
    EXPECT_EQ(Class(1).TotalCount(), 10);
    EXPECT_TRUE(School().CourseInfo().HasExist(1));
    driver.StepFrames(1);
    EXPECT_EQ(stage->State(), StageState::Work);
}

// Classes 0 to 2 are planned as years 1 to 3; the final-year class is neither planned nor
// charged, also when its examination was never held.
TEST_F(TeachHandlerTest, TheChainPlansTheClassesAboutToMoveUpAndStopsAtTheFinalYear)
{
    for (const bool examined : {true, false}) {
        SCOPED_TRACE(examined ? "examination over" : "examination never held");
        NewSchool();
        DrainEvents();
        FitBudget();
        Classes({0, 1, 2, 3});
        // Ten students in each of four classes make 40, but the opening counts only the 30 who
        // stay, and 30 students at 3 each give the 90 checked below.
        for (int key = 0; key <= 3; ++key) Class(key).AppendStudent(3, StudentSkill::None, 10);
        if (examined) Class(3).HighTestEnd();
        Tuition(3);
        const std::int64_t money = School().Money();
        Post("FirstTeachStart");
        EXPECT_TRUE(Contains("全校共有学生30人")) << Content();
        EXPECT_EQ(PlanAll(), (std::vector<std::string>{"高一课程安排", "高二课程安排", "高三课程安排"}));
        EXPECT_EQ(School().Money(), money + 90);
        EXPECT_FALSE(Students().GetGradeInfo(0, true));
        // Each class now holds the ten that came up from the year below. Class 3 would show 20 if
        // the former final-year students were still in it.
        for (int key = 1; key <= 3; ++key) EXPECT_EQ(Class(key).TotalCount(), 10);
    }
}

TEST_F(TeachHandlerTest, TuitionIsChargedPerListedLevelAndNothingIsPaidForNobody)
{
    // charge_ratios {level 1: 100, level 2: 50}.
    Table row = {{"level", 1},           {"name", "乡镇中学"},       {"prestige_limit", 0}, {"fixed_sponsor", 0},
                 {"seek_money", 0},      {"public_cost", 0},         {"share_add", 0},      {"organ", "镇教育办"},
                 {"loan_money", 0},      {"loan_repute", 0},         {"name_repute", 0},    {"student_level", {1, 2}},
                 {"choose_fee", {0, 0}}, {"charge_radio", {100, 50}}};
    // Replaces the row of school level 1, so that only student levels 1 and 2 are listed, at 100
    // and 50 percent of the tuition.
    Velmora::Conf::ConfManager::Instance().SchoolLevels.set(1, std::make_shared<const Velmora::Conf::SchoolLevel>(row));
    Classes({0});
    Class(0).AppendStudent(1, StudentSkill::None, 10);
    Class(0).AppendStudent(2, StudentSkill::None, 4);
    Class(0).AppendStudent(5, StudentSkill::None, 2); // not listed: neither charged nor counted
    Tuition(3);
    auto* handler =
        dynamic_cast<Velmora::Event::FirstTeachStartHandler*>(stage->EventManager().GetEventHandler("FirstTeachStart"));
    ASSERT_TRUE(handler);
    const auto charge = handler->CalcCharge(0);
    // Level 1 brings 10 * 3 = 30 and level 2 brings 4 * 3 / 2 = 6, together 36; the two students
    // of level 5 add nothing.
    EXPECT_EQ(charge.charge, 10 * 3 * 100 / 100 + 4 * 3 * 50 / 100);
    EXPECT_EQ(charge.count, 14);
    EXPECT_EQ(charge.scount, 2) << "the singled-out level counts on its own";
    EXPECT_EQ(handler->CalcCharge(1).count, 0) << "no such class";

    // Tuition far beyond 32 bits is kept whole.
    Class(0).AppendStudent(1, StudentSkill::None, 2000000000);
    Tuition(2000000000);
    // The first product is about 4.0e18 and fits a signed 64-bit integer, but multiplied by 100 it
    // would not. The 100 percent ratio is therefore left out of the expected value here, unlike
    // above.
    EXPECT_EQ(handler->CalcCharge(0).charge, 2000000010LL * 2000000000LL + 4LL * 2000000000LL * 50 / 100);

    Tuition(0);
    const std::int64_t money = School().Money();
    Post("FirstTeachStart");
    PlanAll();
    EXPECT_EQ(School().Money(), money);
    EXPECT_TRUE(School().Teach());
}

TEST_F(TeachHandlerTest, TheSecondTermPlansTheClassesAsTheyAre)
{
    Classes({1, 2});
    Class(1).AppendStudent(5, StudentSkill::None, 3);
    Class(2).AppendStudent(4, StudentSkill::None, 7);
    const std::int64_t money = School().Money();
    Post("SecondTeachStart");
    // The second term belongs to the school year already under way, so the text reads 0—1 where
    // the first term's opening reads 1—2.
    EXPECT_TRUE(Contains("0—1学年第二学期")) << Content();
    EXPECT_TRUE(Contains("全校共有学生10人，其中尖子3人，优等7人")) << Content();
    EXPECT_EQ(PlanAll(), (std::vector<std::string>{"高一课程安排", "高二课程安排"}));
    EXPECT_TRUE(School().Teach());
    EXPECT_EQ(Class(1).TotalCount(), 3) << "nobody moved up";
    EXPECT_EQ(Class(2).TotalCount(), 7);
    // Tuition is taken only at the first term's opening.
    EXPECT_EQ(School().Money(), money);
}

// Pressed or timed out, a closing ends the term once: a term opened right after stays open.
TEST_F(TeachHandlerTest, AClosingEndsTheTermExactlyOnce)
{
    for (const char* event : {"FirstTeachStop", "SecondTeachStop"})
        for (const bool press : {true, false}) {
            SCOPED_TRACE(std::string(event) + (press ? " pressed" : " timed out"));
            // Opens a term first, so that the closing has one to end and the check on Teach()
            // below means something.
            School().TeachStart(false);
            Post(event);
            EXPECT_TRUE(Contains("0—1学年")) << Content();
            if (press) {
                ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
            } else {
                EXPECT_GE(WaitClosed(7.0f), 4.9f);
            }
            EXPECT_FALSE(Active("PopupPanel"));
            EXPECT_FALSE(School().Teach());
            // The clock held, so that the time passing reaches only the popup's countdown.
            stage->SetState(StageState::Pause);
            // A second term opened after the closing is the probe: if a late press or a countdown
            // still running reached the handler again, it would end this term too and Teach()
            // would be false after the six seconds.
            School().TeachStart(false);
            EXPECT_FALSE(Click("PopupPanel/Dialog/Middle"));
            driver.StepSeconds(6.0f);
            EXPECT_TRUE(School().Teach());
            // Puts the clock back to work for the next round, whose event has to be shown by the
            // running stage.
            stage->SetState(StageState::Work);
        }
}

TEST_F(TeachHandlerTest, WithoutACourseScreenTheTermOpensWithThePlansItHas)
{
    // Registers a handler under the same name with a null course screen, so the button's press has
    // nothing to lead to and goes straight on to opening the term.
    stage->EventManager().RegisterHandler(
        "FirstTeachStart", std::make_unique<Velmora::Event::FirstTeachStartHandler>(stage->PopupPanel, School(),
                                                                                    stage->EventManager(), nullptr));
    Classes({0});
    Post("FirstTeachStart");
    EXPECT_TRUE(PlanAll().empty());
    EXPECT_TRUE(School().Teach());
    // The class has moved up from 0 to 1 although no plan was confirmed.
    EXPECT_TRUE(Students().GetGradeInfo(1, true));
}

} // namespace
