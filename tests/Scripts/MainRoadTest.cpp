// A new school played only as a player plays it, headless through the real scenes: from the
// title through the menu and the popups for three game years to its first national examination,
// then saved into its slot, left for the title and continued. Nothing here reads or changes the
// school or the stage: every check is on what the screen shows.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Engine/Application.h"
#include "Engine/Random.h"
#include "Engine/SceneManager.h"
#include "GameControlFixture.h"
#include "PlayerHand.h"

namespace {

using Player::Date;

class MainRoadTest : public ShellTest::ShellSceneTest {
protected:
    void SetUp() override
    {
        ShellSceneTest::SetUp();
        Engine::Settings::DeleteKey(kAgreementKey);
        // The same road on every run: the game's draws come from the engine's seeded source.
        Engine::Random::SetSeed(7);
    }
    // The loading scene to the title, agreeing to the platform's terms when asked.
    void ToTitle()
    {
        Engine::Application::Init("load");
        for (int i = 0; i < 400 && Engine::SceneManager::ActiveScene().name() != "main"; ++i) {
            if (hand.Shown("AgrtForm/Dialog/Agree")) {
                ASSERT_TRUE(hand.Press("AgrtForm/Dialog/Agree"));
            }
            driver.StepFrames(1);
        }
        ASSERT_TRUE(hand.WaitShown(Title + "StartButton")) << Lines();
    }
    // Fails for every warning or error the game logged.
    void ExpectQuietLog()
    {
        for (const auto& [level, line] : logged)
            if (level >= Engine::LogLevel::Warn) ADD_FAILURE() << "logged: " << line;
    }
    static std::string Stage(const std::string& path) { return Player::PlayerHand::Stage + path; }

    // The game speed chosen on the settings screen, and the days per second it then gives.
    double PlayAtSpeed(const std::string& caption)
    {
        double rate = 0.0;
        EXPECT_TRUE(hand.OpenFromMenu("系统", "游戏设置", Stage("SetupPanel")));
        EXPECT_TRUE(hand.PressCaption(Stage("SetupPanel/Body/SpeedPanel"), caption));
        EXPECT_TRUE(hand.CloseScreen(Stage("SetupPanel")));
        EXPECT_TRUE(hand.CloseMenu());
        EXPECT_TRUE(hand.DaysPerSecond(5, rate));
        return rate;
    }
    // The teachers the staff screen counts in all subjects.
    std::string StaffTotal()
    {
        EXPECT_TRUE(hand.OpenFromMenu("教师", "教师详情", Stage("TdetailPanel")));
        const std::string total = hand.Row(Stage("TdetailPanel/Body/RightView/Content"), "总和");
        EXPECT_TRUE(hand.CloseScreen(Stage("TdetailPanel")));
        return total;
    }
    // The school status screen's line of the loan still owed.
    std::string LoanOwed()
    {
        EXPECT_TRUE(hand.OpenFromMenu("学校", "学校状态", Stage("StatusPanel")));
        const std::string owed = hand.Read(Stage("StatusPanel/Body/LoanText"));
        EXPECT_TRUE(hand.CloseScreen(Stage("StatusPanel")));
        return owed;
    }
    // The loan column of the budget forecast's first month.
    std::string LoanInForecast()
    {
        EXPECT_TRUE(hand.OpenFromMenu("学校", "预算预测", Stage("BudgetPanel")));
        const auto rows = hand.Rows(Stage("BudgetPanel/Body/View/Content"));
        EXPECT_TRUE(hand.CloseScreen(Stage("BudgetPanel")));
        if (rows.empty()) return "no month forecast";
        return rows.front().substr(rows.front().rfind('|') + 1);
    }

    const std::string Title = "Canvas/StartPanel/StartForm/";
    const std::string Slots = "Canvas/StartPanel/StartForm/SaveForm/ListPanel/";
    const std::string Create = "Canvas/CreatePanel/CreateForm/";
    Engine::TestDriver driver{1.0f / 30};
    Player::PlayerHand hand{driver};
};

TEST_F(MainRoadTest, ThreeYearsOfANewSchoolAsAPlayerPlaysIt)
{
    // --- The title: the agreement ticked, slot 2 chosen for a new school named by the player. ---
    ASSERT_NO_FATAL_FAILURE(ToTitle());
    ASSERT_TRUE(hand.Press(Title + "Agree"));
    ASSERT_TRUE(hand.Press(Title + "StartButton"));
    ASSERT_TRUE(hand.Shown(Slots + "Slot2/Create")) << "slot 2 is empty on a first start";
    ASSERT_TRUE(hand.Press(Slots + "Slot2/Create"));
    logged.clear(); // from here on the game logs nothing worth a warning
    ASSERT_TRUE(hand.Press(Create + "Step1Panel/Box/Yes"));
    ASSERT_TRUE(hand.Type(Create + "Step3Panel/Box/Name", "育才"));
    ASSERT_TRUE(hand.Press(Create + "Step3Panel/Box/Do"));
    ASSERT_TRUE(hand.WaitShown(Stage("GuideForm"))) << hand.Read(Create + "Step3Panel/Box/Prompt");
    EXPECT_EQ(hand.SchoolName(), "育才高中");

    // --- The opening guide, the popups of the first day, then the game speed. ---
    ASSERT_TRUE(hand.Settle());
    const Date start = hand.Today();
    EXPECT_EQ(start.month, 7);
    EXPECT_GT(hand.Money(), 0) << "the founding money is on the top bar";
    const double normal = PlayAtSpeed("正常");
    const double doubled = PlayAtSpeed("两倍");
    EXPECT_NEAR(normal, 1.0, 0.15) << "a game day a second at normal speed";
    EXPECT_NEAR(doubled, 2.0 * normal, 0.3) << "twice as many at double speed";
    ASSERT_TRUE(hand.Settle());

    // --- Recruitment opened; its applicants are hired from their popups. ---
    const int teachers = hand.Teachers();
    const std::string staff = StaffTotal();
    EXPECT_EQ(staff, "总和|" + std::to_string(teachers)) << "the staff screen counts the teachers of the top bar";
    std::int64_t money = hand.Money();
    const std::string employ = Stage("EmployPanel/Body/View/Content");
    ASSERT_TRUE(hand.OpenFromMenu("教师", "招聘教师", Stage("EmployPanel")));
    ASSERT_TRUE(hand.PressInRow(employ, "公开招聘", "发布招聘"));
    ASSERT_TRUE(hand.Press(Stage("EmployPanel/Prompt/Dialog/Right")));
    EXPECT_NE(hand.Row(employ, "停止招聘"), "") << "the campaign runs";
    EXPECT_NEAR(hand.Money(), money - 5000, 1000) << "the campaign's price is paid";
    ASSERT_TRUE(hand.CloseScreen(Stage("EmployPanel")));

    // --- A library built and land bought; the land grows by the step bought. ---
    const std::string build = Stage("HbuildPanel/");
    ASSERT_TRUE(hand.OpenFromMenu("建筑", "建造建筑", Stage("HbuildPanel")));
    const int freeLand = std::stoi(hand.Read(build + "Body/RestAreaText"));
    money = hand.Money();
    ASSERT_TRUE(hand.PressInRow(build + "Body/View/Content", "图书馆", "操作"));
    ASSERT_TRUE(hand.Press(build + "CreatePanel/Box/CConfirmButton"));
    ASSERT_FALSE(hand.Shown(build + "CreatePanel")) << hand.Read(build + "CreatePanel/Box/CPromptText");
    EXPECT_EQ(hand.Row(build + "Body/View/Content", "图书馆"), "图书馆|1|400|操作");
    EXPECT_EQ(hand.Read(build + "Body/RestAreaText"), std::to_string(freeLand - 700));
    ASSERT_TRUE(hand.Press(build + "Body/ExpandButton"));
    const std::string step = hand.Read(build + "ExpendPanel/Box/ELevelDrop/Label");
    ASSERT_TRUE(hand.Press(build + "ExpendPanel/Box/EConfirmButton"));
    ASSERT_FALSE(hand.Shown(build + "ExpendPanel")) << hand.Read(build + "ExpendPanel/Box/EPromptText");
    EXPECT_EQ(hand.Read(build + "Body/RestAreaText"), std::to_string(freeLand - 700 + std::stoi(step)));
    ASSERT_TRUE(hand.CloseScreen(Stage("HbuildPanel")));
    EXPECT_LT(hand.Money(), money) << "the library and the land are paid";
    ASSERT_TRUE(hand.OpenFromMenu("建筑", "建筑情况", Stage("HstatePanel")));
    EXPECT_EQ(hand.Row(Stage("HstatePanel/Body/View/Content"), "图书馆").rfind("图书馆|1|", 0), 0u)
        << "the library is listed while it is built";
    ASSERT_TRUE(hand.CloseScreen(Stage("HstatePanel")));

    // --- The office upgraded; nothing is old enough to renew in a new school. ---
    const std::string detail = Stage("HdetailPanel/");
    ASSERT_TRUE(hand.OpenFromMenu("建筑", "设施管理", Stage("HdetailPanel")));
    ASSERT_TRUE(hand.PressInRow(detail + "Body/LeftView/Content", "办公楼", "办公楼"));
    ASSERT_TRUE(hand.PressInRow(detail + "Body/RightView/Content", "简易办公楼", "升级"));
    ASSERT_TRUE(hand.Press(detail + "Prompt/Dialog/Right"));
    EXPECT_FALSE(hand.Shown(detail + "Prompt")) << hand.Read(detail + "Prompt/Dialog/Prompt");
    EXPECT_NE(hand.Row(detail + "Body/RightView/Content", "升级中，剩余30天"), "") << "the office is being upgraded";
    EXPECT_EQ(hand.Read(detail + "Body/AgingText"), "0");
    EXPECT_FALSE(hand.Pressable(detail + "Body/RenewButton")) << "renewal is offered only for aged items";
    ASSERT_TRUE(hand.CloseScreen(Stage("HdetailPanel")));
    // --- A one-year loan from the status screen for the lean first summer; the bills pay it back. ---
    EXPECT_EQ(LoanOwed(), "0");
    EXPECT_EQ(LoanInForecast(), "0");
    ASSERT_TRUE(hand.OpenFromMenu("学校", "学校状态", Stage("StatusPanel")));
    ASSERT_TRUE(hand.Press(Stage("StatusPanel/Body/LoanButton")));
    ASSERT_TRUE(hand.Shown(Stage("StatusPanel/LoanPanel")));
    ASSERT_TRUE(hand.Choose(Stage("StatusPanel/LoanPanel/Body/YearDrop"), "1"));
    const std::string lent = hand.Read(Stage("StatusPanel/LoanPanel/Body/LoanText"));
    money = hand.Money();
    ASSERT_TRUE(hand.Press(Stage("StatusPanel/LoanPanel/Body/ConfirmButton")));
    EXPECT_FALSE(hand.Shown(Stage("StatusPanel/LoanPanel")))
        << hand.Read(Stage("StatusPanel/LoanPanel/Body/PromptText"));
    EXPECT_NEAR(hand.Money(), money + std::stoll(lent), 1000) << "the amount lent is paid out";
    EXPECT_EQ(hand.Read(Stage("StatusPanel/Body/LoanText")), std::to_string(std::stoll(lent) * 105 / 100))
        << "owed with a year's interest";
    ASSERT_TRUE(hand.CloseScreen(Stage("StatusPanel")));
    EXPECT_NE(LoanInForecast(), "0") << "the next bill repays a part";
    ASSERT_TRUE(hand.CloseMenu());

    // --- The first summer: the applicants hired, the enrolment planned, the first term's courses. ---
    ASSERT_TRUE(hand.PlayUntil({start.year, 9, 5}));
    EXPECT_GE(hand.seen["教师应聘"], 1) << "applicants came";
    EXPECT_GT(hand.Teachers(), teachers) << "and were hired";
    EXPECT_EQ(StaffTotal(), "总和|" + std::to_string(hand.Teachers())) << "the hired teachers are on the staff screen";
    EXPECT_EQ(hand.enrolPlans, 1);
    EXPECT_EQ(hand.coursePlans, 1) << "one class to plan in the first term";
    EXPECT_GT(hand.Students(), 0) << "the first class entered";

    // --- With a term running: a policy adopted and a club founded. ---
    const std::string policies = Stage("PolicyPanel/Body/View/Content");
    ASSERT_TRUE(hand.OpenFromMenu("学校", "学校政策", Stage("PolicyPanel")));
    money = hand.Money();
    ASSERT_TRUE(hand.PressInRow(policies, "双休日制度", "推行"));
    ASSERT_TRUE(hand.Press(Stage("PolicyPanel/Prompt/Dialog/Right")));
    EXPECT_FALSE(hand.Shown(Stage("PolicyPanel/Prompt"))) << hand.Read(Stage("PolicyPanel/Prompt/Dialog/Prompt"));
    EXPECT_NE(hand.Row(policies, "取消").find("双休日制度"), std::string::npos) << "the policy is in force";
    EXPECT_EQ(hand.Row(policies, "晚自习制度"), "") << "the other policy of its kind is no longer offered";
    EXPECT_NEAR(hand.Money(), money - 10000, 1000);
    ASSERT_TRUE(hand.CloseScreen(Stage("PolicyPanel")));
    const std::string clubs = Stage("CorporPanel/Body/View/Content");
    ASSERT_TRUE(hand.OpenFromMenu("学校", "学生社团", Stage("CorporPanel")));
    ASSERT_TRUE(hand.PressInRow(clubs, "文学社", "成立"));
    ASSERT_TRUE(hand.Press(Stage("CorporPanel/Prompt/Dialog/Right")));
    EXPECT_NE(hand.Row(clubs, "文学社").find("解散"), std::string::npos) << "the club exists";
    ASSERT_TRUE(hand.CloseScreen(Stage("CorporPanel")));

    ASSERT_TRUE(hand.PlayUntil({start.year + 1, 8, 2}));
    EXPECT_EQ(LoanOwed(), "0") << "twelve bills paid the loan back";
    EXPECT_EQ(LoanInForecast(), "0");
    ASSERT_TRUE(hand.OpenFromMenu("建筑", "建筑维护", Stage("HkeepPanel")));
    EXPECT_NE(hand.Row(Stage("HkeepPanel/Body/View/Content"), "小型图书馆"), "") << "the library is finished and kept";
    ASSERT_TRUE(hand.CloseScreen(Stage("HkeepPanel")));

    // --- Three school years: every class planned at each term; then the examination. ---
    ASSERT_TRUE(hand.PlayUntil({start.year + 3, 7, 16}));
    EXPECT_EQ(hand.seen["第一学期开学"], 3);
    EXPECT_EQ(hand.seen["第二学期开学"], 3);
    EXPECT_EQ(hand.seen["招生开始"], 4);
    EXPECT_EQ(hand.enrolPlans, 4);
    EXPECT_EQ(hand.coursePlans, (1 + 2 + 3) * 2) << "every class's plan at both openings of each year";
    EXPECT_EQ(hand.seen["高考开考"], 3) << "announced every June";
    EXPECT_EQ(hand.seen["高考放榜"], 1);
    EXPECT_EQ(hand.seen["录取揭晓"], 1);
    EXPECT_GT(hand.scoreRows, 0u) << "the best scores are listed";
    EXPECT_EQ(hand.admitLine.rfind("参加高考人数为:", 0), 0u) << hand.admitLine;
    EXPECT_GT(hand.Money(), 0);

    // --- Every other entry of the menu opens its screen, which returns to the menu as it was. ---
    const std::vector<std::array<const char*, 3>> entries = {
        {"学校", "历届成绩", "PastPanel"},    {"学校", "学校荣誉", "AchievePanel"},
        {"教师", "师资情况", "TstatePanel"},  {"教师", "教师工资", "TwagePanel"},
        {"教师", "教师退休", "TretirePanel"}, {"教师", "教师等级", "ThelpPanel"},
        {"学生", "学生人数", "SdetailPanel"}, {"学生", "学生状态", "SstatePanel"},
        {"学生", "课程总览", "ScoursePanel"}, {"建筑", "建筑一览", "HhelpPanel"}};
    for (const auto& [group, entry, screen] : entries) {
        ASSERT_TRUE(hand.OpenFromMenu(group, entry, Stage(screen)));
        ASSERT_TRUE(hand.CloseScreen(Stage(screen)));
        EXPECT_TRUE(hand.MenuOpen() && hand.Pressable(hand.Path(Player::PlayerHand::Menu, entry)))
            << entry << ": the menu is back with its group open";
    }
    // Publicity of 10000 (the input counts in 万) bought from the status screen raises the repute,
    // when the screen's most for the repute band allows that much.
    const std::string spread = Stage("StatusPanel/SpreadPanel/Body/");
    ASSERT_TRUE(hand.OpenFromMenu("学校", "学校状态", Stage("StatusPanel")));
    const int repute = std::stoi(hand.Read(Stage("StatusPanel/Body/ReputeText")));
    ASSERT_TRUE(hand.Press(Stage("StatusPanel/Body/SpreadButton")));
    const std::string most = hand.Read(spread + "UseExtra");
    if (most == "没有限制" || Player::PlayerHand::Amount(most.substr(std::string("最大").size())) >= 10000) {
        ASSERT_TRUE(hand.Type(spread + "UseInput", "1"));
        ASSERT_TRUE(hand.Press(spread + "ConfirmButton"));
        ASSERT_FALSE(hand.Shown(Stage("StatusPanel/SpreadPanel"))) << hand.Read(spread + "PromptText");
        EXPECT_GT(std::stoi(hand.Read(Stage("StatusPanel/Body/ReputeText"))), repute);
    } else {
        ASSERT_TRUE(hand.Press(spread + "CancelButton"));
    }
    ASSERT_TRUE(hand.CloseScreen(Stage("StatusPanel")));

    // --- Saved into slot 2 from the menu, left for the title, continued from the slot screen. ---
    // Auto save off first, so that only the menu's save can have written this day.
    ASSERT_TRUE(hand.OpenFromMenu("系统", "游戏设置", Stage("SetupPanel")));
    ASSERT_TRUE(hand.PressCaption(Stage("SetupPanel/Body"), "已开启"));
    EXPECT_TRUE(hand.Pressable(Stage("SetupPanel/Body/SaveCloseBtn"))) << "auto save shows as off";
    ASSERT_TRUE(hand.CloseScreen(Stage("SetupPanel")));
    ASSERT_TRUE(hand.PressInMenu("系统", "保存游戏"));
    const Date saved = hand.Today();
    const std::string name = hand.SchoolName();
    ASSERT_TRUE(hand.PressInMenu("系统", "退出游戏"));
    // Asked, as the automatic saves are off: leaving keeps only what the menu saved.
    ASSERT_TRUE(hand.PressCaption(Stage("ExitPrompt/Dialog"), "直接退出"));
    ASSERT_TRUE(hand.WaitShown(Title + "StartButton"));
    EXPECT_FALSE(hand.Shown("Canvas/StagePanel")) << "the game has stopped";
    ASSERT_TRUE(hand.Press(Title + "StartButton"));
    EXPECT_EQ(hand.Read(Slots + "Slot2/Name"), name);
    EXPECT_EQ(hand.Read(Slots + "Slot2/Date"), saved.Text());
    EXPECT_EQ(hand.Read("Canvas/StartPanel/StartForm/SaveForm/AutoPanel/Date"),
              (Date{saved.year, saved.month, 1}.Text()))
        << "the last auto save";
    ASSERT_TRUE(hand.Press(Slots + "Slot2/Continue"));
    ASSERT_TRUE(hand.WaitShown(Stage("TopBar")));
    EXPECT_EQ(hand.SchoolName(), name);
    EXPECT_EQ(hand.Today(), saved);
    // The continued game runs on: its clock and its popups.
    ASSERT_TRUE(hand.PlayUntil({saved.year, saved.month + 1, 1}));
    ExpectQuietLog();
}

} // namespace
