// A new school played headless through the real screens from July of year 1 to its first
// national examination three years later: enrolment campaigns, both terms of every year with a
// course plan for each class, a recruitment campaign with a hire, a building built, and the
// examination with its score and admission screens, every popup answered as a player would.
#include <algorithm>
#include <map>

#include "MainRoadFixture.h"
#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/Event/IEventManager.h"
#include "Scripts/ScreenControl.h"

namespace {

class MainRoadTest : public ::MainRoadTest::StageTest {
protected:
    // Plays frame by frame until the date with the game running, answering every popup.
    void PlayUntil(int year, int month, int day)
    {
        for (int frame = 0; frame < 100000; ++frame) {
            const auto& clock = School().TimeManager();
            if (clock.CurrentYear() == year && clock.CurrentMonth() == month && clock.CurrentDay() == day &&
                stage->State() == StageState::Work)
                return;
            if (Active("PopupPanel")) {
                Answer();
                if (HasFatalFailure()) return;
            }
            driver.StepFrames(1);
        }
        FAIL() << "the game did not reach " << year << "-" << month << "-" << day;
    }
    void Answer()
    {
        const auto* event = stage->EventManager().HandleEvent();
        ASSERT_TRUE(event);
        const std::string name = event->Name();
        ++shown[name];
        if (name == "EnrollStart") {
            ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
            ASSERT_TRUE(Active("EnrollPanel"));
            planRoom = School().HardwareInfo().StudentCapacity() - Students().TotalCount1();
            ASSERT_TRUE(Click("EnrollPanel/Body/ConfirmButton")) << driver.refusal();
            ASSERT_FALSE(Active("EnrollPanel")) << Text("EnrollPanel/Body/PromptText");
        } else if (name == "FirstTeachStart" || name == "SecondTeachStart") {
            ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
            for (int plans = 0; Active("CoursePanel"); ++plans) {
                ASSERT_LT(plans, 4) << "a plan was refused";
                PlanCourses();
            }
        } else if (name == "HighTestScore") {
            ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
            ASSERT_TRUE(Active("ScorePanel"));
            scoreRows = Rows("ScorePanel/Body/LeftView/Content").size();
            ASSERT_TRUE(Click("ScorePanel/Body/CloseButton"));
        } else if (name == "HighTestResult") {
            ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
            ASSERT_TRUE(Active("AdmitPanel"));
            admitTakers = Text("AdmitPanel/Body/MsgText");
            ASSERT_TRUE(Click("AdmitPanel/Body/CloseButton"));
        } else if (name == "Examine") {
            ASSERT_TRUE(Click("PopupPanel/Dialog/Middle"));
            ASSERT_TRUE(Active("ScorePanel"));
            ASSERT_TRUE(Click("ScorePanel/Body/CloseButton"));
        } else {
            // A player takes every candidate, wave of applicants and paid offer, and reads the rest.
            for (const char* button : {"Right", "Middle", "Left"})
                if (Active(std::string("PopupPanel/Dialog/") + button)) {
                    ASSERT_TRUE(Click(std::string("PopupPanel/Dialog/") + button)) << name;
                    if (name == "EnrollWork") ExpectRoomForTheNewClass();
                    return;
                }
            FAIL() << name << " shows no button";
        }
    }
    // The incoming class never outgrows the free places its plan was made for (or the smallest
    // plan, when fewer are free): a school that had the room never holds more than its capacity.
    void ExpectRoomForTheNewClass()
    {
        const int least = Velmora::Conf::ConfManager::Instance().SchoolParam("EnrollMin");
        const std::string when = "wave " + std::to_string(shown["EnrollWork"]) + " of year " + std::to_string(School().TimeManager().CurrentYear());
        EXPECT_LE(Students().GradeCount(0, true), std::max(planRoom, least)) << when;
        if (planRoom >= least) {
            EXPECT_LE(Students().TotalCount1(), School().HardwareInfo().StudentCapacity()) << when;
        }
    }
    // One class's weekly plan: every lesson left goes to the first subject, then confirm.
    void PlanCourses()
    {
        ++coursePlans;
        for (int i = 0; i < 100 && Text("CoursePanel/Body/OverplusText") != "0"; ++i)
            ASSERT_TRUE(Click("CoursePanel/Body/View/Content/CourseItem0/Increase"));
        ASSERT_TRUE(Click("CoursePanel/Body/ConfirmButton"));
    }
    // Answers the popups of the day until the game runs again.
    void Settle()
    {
        for (int frame = 0; frame < 1000 && stage->State() != StageState::Work; ++frame) {
            if (Active("PopupPanel")) Answer();
            driver.StepFrames(1);
        }
        ASSERT_EQ(stage->State(), StageState::Work);
    }
    void OpenMenuScreen(const std::string& panel) { root->Find(panel)->GetComponent<ScreenControl>()->Show(nullptr); }

    std::map<std::string, int> shown;
    int coursePlans = 0;
    std::size_t scoreRows = 0;
    std::string admitTakers;
    int planRoom = 0; // free places when the running campaign was planned
};

TEST_F(MainRoadTest, ThreeYearsOfANewSchoolToItsFirstNationalExamination)
{
    NewSchool();
    // A careful principal with a sponsor behind: the bills are always paid.
    SetMoney(500'000'000);
    Settle();
    const int start = School().TimeManager().CurrentYear();
    const int teachers = School().TeacherInfo().TotalCount();

    // The player opens the free recruitment channel from the menu.
    OpenMenuScreen("EmployPanel");
    ASSERT_TRUE(Click("EmployPanel/Body/View/Content/EmployItem1/Button")) << driver.refusal();
    ASSERT_TRUE(Click("EmployPanel/Prompt/Dialog/Right"));
    ASSERT_TRUE(School().TeacherInfo().IsEmploy(2));
    ASSERT_TRUE(Click("EmployPanel/Body/CloseButton"));

    // ... and orders a library.
    OpenMenuScreen("HbuildPanel");
    ASSERT_TRUE(Click("HbuildPanel/Body/View/Content/HbuildItem4/Button"));
    ASSERT_TRUE(Click("HbuildPanel/CreatePanel/Box/CConfirmButton"));
    ASSERT_FALSE(Active("HbuildPanel/CreatePanel")) << Text("HbuildPanel/CreatePanel/Box/CPromptText");
    ASSERT_TRUE(Click("HbuildPanel/Body/CloseButton"));
    ASSERT_EQ(School().HardwareInfo().GetHardHareCount(5, true), 1);
    ASSERT_EQ(School().HardwareInfo().GetHardHareCount(5, false), 0);

    // The first summer: recruitment, enrolment, the library finished, the first term opened.
    PlayUntil(start, 9, 2);
    EXPECT_EQ(shown["SelfEmployStart"], 1);
    EXPECT_GE(shown["SelfEmployWork"], 1);
    EXPECT_EQ(shown["SelfEmployStop"], 1);
    EXPECT_GT(School().TeacherInfo().TotalCount(), teachers) << "the applicants were hired";
    EXPECT_EQ(shown["EnrollStart"], 1);
    EXPECT_GE(shown["EnrollWork"], 1);
    EXPECT_EQ(shown["EnrollStop"], 1);
    EXPECT_FALSE(School().EnrollInfo().EnrollFlag()) << "the campaign was archived";
    EXPECT_EQ(School().HardwareInfo().GetHardHareCount(5, false), 1) << "the library is finished";
    EXPECT_EQ(shown["FirstTeachStart"], 1);
    EXPECT_EQ(coursePlans, 1) << "one class to plan in the first year";
    EXPECT_TRUE(School().Teach()) << "the term is running";
    EXPECT_GT(Students().TotalCount1(), 0) << "the new class entered the school as year 1";

    // Three school years: each class planned at each term's opening; then the examination.
    PlayUntil(start + 3, 7, 16);
    EXPECT_EQ(shown["FirstTeachStart"], 3);
    EXPECT_EQ(shown["SecondTeachStart"], 3);
    EXPECT_EQ(shown["FirstTeachStop"], 3);
    EXPECT_EQ(shown["SecondTeachStop"], 3);
    EXPECT_EQ(shown["EnrollStart"], 4);
    EXPECT_EQ(coursePlans, (1 + 2 + 3) * 2) << "every class's plan at both openings of each year";
    EXPECT_EQ(shown["HighTestBegin"], 3) << "announced every June, with or without a final-year class";
    EXPECT_EQ(shown["HighTestEnd"], 1);
    EXPECT_EQ(shown["HighTestScore"], 1);
    EXPECT_EQ(shown["HighTestResult"], 1);
    EXPECT_GT(scoreRows, 0u) << "the best scores are listed";
    const auto* finalYear = Students().GetGradeInfo(3, true);
    ASSERT_TRUE(finalYear);
    EXPECT_EQ(admitTakers, "参加高考人数为:" + std::to_string(finalYear->TotalCount()));
    EXPECT_GT(finalYear->TotalCount(), 0);
    EXPECT_EQ(stage->State(), StageState::Work);

    // --- The menu hub's screens after three years: each opened once, its main action used. ---
    stage->SetState(StageState::Pause);
    for (const char* panel : {"ThelpPanel", "TwagePanel", "TretirePanel", "SdetailPanel", "ScoursePanel", "AchievePanel", "PastPanel",
                              "SetupPanel", "StatusPanel"}) {
        OpenMenuScreen(panel);
        ASSERT_TRUE(Click(std::string(panel) + "/Body/CloseButton")) << panel;
    }
    OpenMenuScreen("StatusPanel");
    ASSERT_TRUE(Click("StatusPanel/Body/SpreadButton"));
    const std::int32_t repute = School().Repute();
    ASSERT_TRUE(driver.Type("Canvas/StatusPanel/SpreadPanel/Body/UseInput", "1"));
    ASSERT_TRUE(Click("StatusPanel/SpreadPanel/Body/ConfirmButton"));
    if (!Active("StatusPanel/SpreadPanel")) EXPECT_GE(School().Repute(), repute) << "publicity bought repute";
    else ASSERT_TRUE(Click("StatusPanel/SpreadPanel/Body/CancelButton"));
    ASSERT_TRUE(Click("StatusPanel/Body/CloseButton"));
    OpenMenuScreen("PolicyPanel");
    const std::int64_t money = School().Money();
    ASSERT_TRUE(Click("PolicyPanel/Body/View/Content/PolicyItem0/Button"));
    ASSERT_TRUE(Click("PolicyPanel/Prompt/Dialog/Right"));
    EXPECT_LT(School().Money(), money) << "the policy was paid for";
    ASSERT_TRUE(Click("PolicyPanel/Body/CloseButton"));
    OpenMenuScreen("CorporPanel");
    ASSERT_TRUE(Click("CorporPanel/Body/View/Content/CorporItem0/Button"));
    ASSERT_TRUE(Active("CorporPanel/Prompt")) << "a confirmation or the reason it cannot be founded";
    ASSERT_TRUE(Click(Active("CorporPanel/Prompt/Dialog/Right") ? "CorporPanel/Prompt/Dialog/Right" : "CorporPanel/Prompt/Dialog/Middle"));
    ASSERT_TRUE(Click("CorporPanel/Body/CloseButton"));
    OpenMenuScreen("TdetailPanel");
    ASSERT_TRUE(Click("TdetailPanel/Body/LeftView/Content/TdetailItem10"));
    ASSERT_TRUE(Click("TdetailPanel/Body/CloseButton"));
    stage->SetState(StageState::Work);
    // --- end of the menu hub's screens ---
    for (const auto& line : logged) ADD_FAILURE() << "logged: " << line;
}

} // namespace
