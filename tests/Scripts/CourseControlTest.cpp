/*
 * Drives the course planning panel through its buttons and compares the texts on screen with the
 * plan stored in the school's course data. A test usually sets the lesson budget or the subjects
 * in the shared configuration, opens the panel for a grade, presses buttons by row and confirms.
 * Confirming stores the plan and runs the callback that counts closings. The expected plans are
 * computed from the same configuration by Minimums, so most checks do not depend on the exact
 * subjects in the data.
 */
#include "CourseFixture.h"
#include "Scripts/Data/CourseInfo.h"
#include "Scripts/Data/TeacherInfo.h"

namespace {

using Velmora::Base::Table;
using Plan = Velmora::Data::CourseInfo::Plan;

class CourseControlTest : public MainRoadTest::CourseStageTest {
protected:
    // This is the shared instance, so Budget and OnlySubject change the tables that the panel
    // itself reads.
    Velmora::Conf::ConfManager& Conf() { return Velmora::Conf::ConfManager::Instance(); }
    // The subjects taught (compulsory, or with a teacher) at their minimums.
    Plan Minimums()
    {
        Plan plan;
        // A subject is taught when it is compulsory or has at least one teacher. Others are left
        // out altogether and not listed with 0, which matters when whole plans are compared.
        for (const auto& [id, subject] : Conf().TeachSubjects)
            if (subject->must != 0 || School().TeacherInfo().SubjectCount(id) > 0) plan[id] = subject->less_count;
        return plan;
    }
    static int Sum(const Plan& plan)
    {
        int n = 0;
        for (const auto& [id, count] : plan) n += count;
        return n;
    }
    void Budget(int lessons) { Conf().SchoolParams.set("TotalCourse", lessons); }
    // Only this subject is taught: compulsory, with one lesson's pressure effect.
    void OnlySubject(int id, int must, int less_count, float pressure)
    {
        const Table row = {{"id", id},       {"name", "科目"},   {"tea_ratio", 1},           {"stu_ratio", 1},
                           {"weight", 1},    {"must", must},     {"less_count", less_count}, {"teach_max", 1},
                           {"study_max", 1}, {"effect_key1", 1}, {"effect_num1", pressure}};
        // The old subjects are removed first, otherwise their rows and pressure would be mixed
        // into the result.
        Conf().TeachSubjects.clear();
        Conf().TeachSubjects.set(id, std::make_shared<const Velmora::Conf::TeachSubject>(row));
    }
    void Open(int grade)
    {
        // The callback captures the fixture and counts, so a test can tell how often the panel has
        // closed.
        Course().Show(grade, [this] { ++closed; });
        // A failed assertion here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(Active("CoursePanel"));
    }
    bool Press(int row, const char* button)
    {
        // Rows count from 0 in the order shown, which is not the subject id.
        return Click("CoursePanel/Body/View/Content/CourseItem" + std::to_string(row) + "/" + button);
    }
    bool Confirm() { return Click("CoursePanel/Body/ConfirmButton"); }
    // An inactive text counts as no message, whatever it still contains.
    std::string Prompt() { return Active("CoursePanel/Body/PromptText") ? Text("CoursePanel/Body/PromptText") : ""; }
    std::string Overplus() { return Text("CoursePanel/Body/OverplusText"); }
    std::string Pressure() { return Text("CoursePanel/Body/PressureText"); }

    int closed = 0;
};

// With the budget equal to the minimums nothing remains, so the plan can be confirmed at once.
// With two lessons more, confirming is refused until both are assigned.
TEST_F(CourseControlTest, ABudgetOfTheMinimumsConfirmsAtOnceALargerOneOnlyWhenAllIsAssigned)
{
    const Plan minimums = Minimums();
    Budget(Sum(minimums));
    Open(1);
    EXPECT_EQ(Text("CoursePanel/Body/Title"), "高一课程安排");
    EXPECT_EQ(Rows("CoursePanel/Body/View/Content").size(), minimums.size());
    EXPECT_EQ(Overplus(), "0");
    ASSERT_TRUE(Confirm());
    EXPECT_FALSE(Active("CoursePanel"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(School().CourseInfo().CourseDict().at(1), minimums);

    Budget(Sum(minimums) + 2);
    Open(2);
    EXPECT_EQ(Overplus(), "2");
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(Prompt(), "还有剩余课程没有分配！");
    ASSERT_TRUE(Press(0, "Decrease"));
    EXPECT_EQ(Prompt(), "不能低于默认最少课程数！");
    // Two lessons are free, so two presses succeed and the third is refused with a message.
    ASSERT_TRUE(Press(0, "Increase"));
    ASSERT_TRUE(Press(0, "Increase"));
    ASSERT_TRUE(Press(0, "Increase"));
    EXPECT_EQ(Prompt(), "没有剩余课程了！");
    EXPECT_EQ(Overplus(), "0");
    const int first = minimums.begin()->first;
    EXPECT_EQ(Rows("CoursePanel/Body/View/Content").front(),
              Conf().TeachSubjects.Get(first)->name + "|" + std::to_string(minimums.at(first) + 2) + "|增加|减少");
    // One lesson moves from the first subject to the second. Each ends one above its minimum, and
    // the remaining count is 0 again.
    ASSERT_TRUE(Press(0, "Decrease"));
    ASSERT_TRUE(Press(1, "Increase"));
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(closed, 2);
    Plan expected = minimums;
    expected[first] += 1;
    expected[std::next(minimums.begin())->first] += 1;
    EXPECT_EQ(School().CourseInfo().CourseDict().at(2), expected);
    EXPECT_FALSE(School().CourseInfo().HasExist(3));
}

TEST_F(CourseControlTest, TheRemainingLessonsMessagesFollowTheCountAndANewPlanStartsWithout)
{
    Budget(Sum(Minimums()) + 1);
    Open(1);
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(Prompt(), "还有剩余课程没有分配！");
    ASSERT_TRUE(Press(0, "Increase"));
    EXPECT_EQ(Overplus(), "0");
    EXPECT_EQ(Prompt(), "") << "every lesson is assigned";
    ASSERT_TRUE(Press(0, "Increase"));
    EXPECT_EQ(Prompt(), "没有剩余课程了！");
    ASSERT_TRUE(Press(0, "Decrease"));
    EXPECT_EQ(Prompt(), "") << "a lesson is free again";

    // A message left on the last class's plan is not shown on the next one.
    ASSERT_TRUE(Click("CoursePanel/Body/ReferButton"));
    EXPECT_EQ(Prompt(), "没有可以参考的对象！");
    ASSERT_TRUE(Press(0, "Increase"));
    ASSERT_TRUE(Confirm());
    ASSERT_EQ(closed, 1);
    Open(2);
    EXPECT_EQ(Prompt(), "");
}

TEST_F(CourseControlTest, PressureAddsUpInFloatsAndShowsTruncated)
{
    OnlySubject(1, 1, 3, 1.5f);
    Budget(4);
    Open(1);
    // Three lessons at 1.5 make 4.5, shown as 4. A fourth makes 6, which would be wrong if each
    // lesson were truncated before adding.
    EXPECT_EQ(Pressure(), "4"); // 4.5
    ASSERT_TRUE(Press(0, "Increase"));
    EXPECT_EQ(Pressure(), "6");
    ASSERT_TRUE(Press(0, "Decrease"));
    EXPECT_EQ(Pressure(), "4");
}

TEST_F(CourseControlTest, ReferStartsFromTheCurrentPlan)
{
    Open(1);
    ASSERT_TRUE(Click("CoursePanel/Body/ReferButton"));
    EXPECT_EQ(Prompt(), "没有可以参考的对象！");

    // Subject 4 is taught now but missing from the saved plan: it shows 0 and cannot go lower.
    School().TeacherInfo().AppendTeachers(1, 4, 1);
    School().CourseInfo().SetCourse(1, Plan{{1, 10}, {2, 10}, {3, 10}});
    Open(1);
    ASSERT_TRUE(Click("CoursePanel/Body/ReferButton"));
    const Plan shown = Minimums();
    const auto rows = Rows("CoursePanel/Body/View/Content");
    ASSERT_EQ(rows.size(), shown.size());
    // Rows follow the order of the plan's keys, so the distance from the start of the map gives
    // the row number.
    const int row4 = static_cast<int>(std::distance(shown.begin(), shown.find(4)));
    EXPECT_EQ(rows[static_cast<std::size_t>(row4)], "物理|0|增加|减少");
    ASSERT_TRUE(Press(row4, "Decrease"));
    EXPECT_EQ(Prompt(), "不能低于默认最少课程数！");
    ASSERT_TRUE(Press(row4, "Increase"));
    EXPECT_EQ(Rows("CoursePanel/Body/View/Content")[static_cast<std::size_t>(row4)], "物理|1|增加|减少");
    // The saved plan holds 3 times 10 lessons, and the one just added to subject 4 makes 31.
    EXPECT_EQ(Overplus(), std::to_string(Conf().SchoolParam("TotalCourse") - 31));
}

// A current plan beyond the budget leaves the remaining count below 0: only a count of exactly 0
// refuses a lesson more, so this one can still be enlarged, and it confirms as it stands.
TEST_F(CourseControlTest, APlanBeyondTheBudgetMayBeEnlargedAndConfirmed)
{
    School().CourseInfo().SetCourse(1, Plan{{1, 30}, {2, 30}, {3, 30}});
    Open(1);
    ASSERT_TRUE(Click("CoursePanel/Body/ReferButton"));
    // The saved plan holds 3 times 30 lessons. The assertion after it makes sure that the budget
    // really is smaller, as the test depends on that.
    const int rest = Conf().SchoolParam("TotalCourse") - 90;
    ASSERT_LT(rest, 0);
    EXPECT_EQ(Overplus(), std::to_string(rest));
    ASSERT_TRUE(Press(0, "Increase"));
    EXPECT_EQ(Prompt(), "");
    EXPECT_EQ(Overplus(), std::to_string(rest - 1));
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(closed, 1);
    // Every shown subject is stored, zeros included; subjects not taught are left out.
    Plan expected;
    // Subject 1 was raised from 30 to 31, subjects 2 and 3 keep 30, and the other taught subjects
    // were not in the saved plan, so they are stored as 0.
    for (const auto& [id, count] : Minimums()) expected[id] = id == 1 ? 31 : id <= 3 ? 30 : 0;
    EXPECT_EQ(School().CourseInfo().CourseDict().at(1), expected);
}

TEST_F(CourseControlTest, WithNoSubjectTaughtTheEmptyPlanConfirms)
{
    // The only subject is neither compulsory nor, as the empty list below confirms, taught by
    // anyone.
    OnlySubject(14, 0, 2, 1.0f);
    Open(3);
    EXPECT_TRUE(Rows("CoursePanel/Body/View/Content").empty());
    EXPECT_EQ(Overplus(), std::to_string(Conf().SchoolParam("TotalCourse")));
    // The whole budget is still unassigned, yet confirming works, because there is no row that
    // could take a lesson. The panel closes and nothing is stored for the grade.
    ASSERT_TRUE(Confirm());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(School().CourseInfo().HasExist(3));
}

} // namespace
