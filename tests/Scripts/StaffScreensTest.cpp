/*
 * Tests three teacher screens that only display data: the level reference, the wage bill and the
 * retirement preview. Open() shows any of them through their common base type and returns the rows
 * of the named list. Expected rows are computed from the loaded configuration, so changed balance
 * values do not break the tests. Where exact head counts matter, NoTeachers() empties the school
 * before known teachers are added.
 */
#include "Engine/Image.h"
#include "MainRoadFixture.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/ScreenControl.h"
#include "Scripts/ThelpControl.h"

namespace {

using Velmora::Base::CommonTool;
using Velmora::Conf::ConfManager;

// The read-only teacher screens on a small school: levels per subject, wages, retirements.
class StaffScreensTest : public MainRoadTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        HeldSchool();
    }
    std::vector<std::string> Open(const char* panel, const std::string& list)
    {
        // Asking for the base type finds whichever screen the panel carries, so one helper serves
        // all three.
        root->Find(panel)->GetComponent<ScreenControl>()->Show(nullptr);
        return Rows(std::string(panel) + "/Body/" + list + "/Content");
    }
    Velmora::Data::TeacherInfo& Teachers() { return School().TeacherInfo(); }
    void NoTeachers()
    {
        for (const auto& [level, l] : ConfManager::Instance().TeacherLevels)
            for (const auto& [subject, s] : ConfManager::Instance().TeachSubjects)
                while (Teachers().RemoveTeacher(level, subject)) {
                }
    }
};

TEST_F(StaffScreensTest, LevelReferenceFollowsTheChosenSubject)
{
    const auto& conf = ConfManager::Instance();
    auto expected = [&](const Velmora::Conf::TeachSubject& subject) {
        std::vector<std::string> rows;
        // The middle column is the subject's ratio times the level's student count. A negative
        // up_next marks a level with nothing above it, which shows a text in place of the cost.
        for (const auto& [key, level] : conf.TeacherLevels)
            rows.push_back(level->name + "|" + std::to_string(subject.stu_ratio * level->stu_count) + "|" +
                           (level->up_next < 0 ? "不能提升" : std::to_string(level->cost)));
        return rows;
    };
    EXPECT_EQ(Open("ThelpPanel", "RightView"), expected(*conf.TeachSubjects.begin()->second))
        << "opens on the first subject";
    // Item names count from ThelpItem10, so ThelpItem13 is the fourth subject, the one reached by
    // three steps from the beginning.
    ASSERT_TRUE(Click("ThelpPanel/Body/LeftView/Content/ThelpItem13"));
    EXPECT_EQ(Rows("ThelpPanel/Body/RightView/Content"), expected(*std::next(conf.TeachSubjects.begin(), 3)->second));
    auto tint = [&](int row) {
        return root->Find("ThelpPanel/Body/LeftView/Content/ThelpItem1" + std::to_string(row))
            ->GetComponent<Engine::Image>()
            ->color;
    };
    EXPECT_EQ(tint(3), root->Find("ThelpPanel")->GetComponent<ThelpControl>()->ChoseColor);
    EXPECT_EQ(tint(0), Engine::Color::White());
    ASSERT_TRUE(Click("ThelpPanel/Body/CloseButton"));
    EXPECT_FALSE(Active("ThelpPanel"));
}

TEST_F(StaffScreensTest, WageBillListsOnlyStaffedLevels)
{
    NoTeachers();
    // The total row stays even with no staff, while levels without teachers get no row.
    EXPECT_EQ(Open("TwagePanel", "View"), std::vector<std::string>{"总计|0|0"});
    const auto& levels = ConfManager::Instance().TeacherLevels;
    const auto& top = *levels.begin()->second;
    Teachers().AppendTeachers(top.level, 1, 3);
    // The long long factor makes the product 64-bit before it is formatted.
    const std::int64_t wages = 3LL * top.wage;
    const std::vector<std::string> rows = Open("TwagePanel", "View");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "总计|3|" + CommonTool::ValueToCStr(Teachers().TotalWage()));
    EXPECT_EQ(rows[1], top.name + "|3|" + CommonTool::ValueToCStr(wages));
    // 万 is ten thousand, and a smaller sum has no such unit to look for, so the check depends on
    // the configured wage.
    if (wages >= 10000) {
        EXPECT_NE(rows[1].find("万"), std::string::npos) << "large amounts are shortened";
    }
}

// Of the first subject's three teachers one reaches the retirement age in year 2 and one in year 3.
TEST_F(StaffScreensTest, RetirementPreviewTurnsToNextYearAfterTheMonth)
{
    const std::int32_t month = ConfManager::Instance().SchoolParam("RetireMonth");
    const auto& level = *ConfManager::Instance().TeacherLevels.begin()->second;
    NoTeachers();
    // The last argument is the retirement year minus the retirement age, so the teacher reaches
    // that age in the given year. With an age of 60, year 2 would give -58. The teacher for year 9
    // is counted on the staff but retires in neither preview.
    for (const std::int32_t retires : {2, 3, 9}) Teachers().AppendTeacher(level.level, 1, retires - level.retire_age);
    const std::string subject = ConfManager::Instance().TeachSubjects.begin()->second->name;
    // The retirement month itself still belongs to this year's preview; the month after it turns
    // to the next. Adding one to the month requires that it is not December.
    stage->TimeManager().Init(2, month, 1);
    std::vector<std::string> rows = Open("TretirePanel", "View");
    EXPECT_EQ(Text("TretirePanel/Body/PromptText"), "今年" + std::to_string(month) + "月底教师退休情况如下");
    // Unlike the wage bill, this list has a row for every subject, including those without
    // teachers.
    ASSERT_EQ(rows.size(), ConfManager::Instance().TeachSubjects.size());
    EXPECT_EQ(rows[0], subject + "|3|1");
    stage->TimeManager().Init(2, month + 1, 1);
    rows = Open("TretirePanel", "View");
    EXPECT_EQ(Text("TretirePanel/Body/PromptText"), "明年" + std::to_string(month) + "月底教师退休情况如下");
    ASSERT_EQ(rows.size(), ConfManager::Instance().TeachSubjects.size());
    EXPECT_EQ(rows[0], subject + "|3|2") << "next year's retirees include this year's";
    // Compares only from the first separator on, so the second subject's name does not matter.
    EXPECT_EQ(rows[1].substr(rows[1].find('|')), "|0|0");
}

} // namespace
