#include <gtest/gtest.h>

#include "ModelFixture.h"
#include "Scripts/Data/CourseInfo.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"

using namespace Velmora::Data;
using Velmora::Base::Table;

namespace {

// Subject 3 of the fixture: teach_max 4, study_max 5, one point of effects 103, 115, 200, 202 and
// 209 and half a point of pressure (1) per lesson. Subjects 1 to 3 are compulsory, 4 is not.
class CourseInfoTest : public ModelTest::ModelTestBase {
protected:
    SchoolInfo school{clock};
    CourseInfo& course = school.CourseInfo();

    void ClassOf(std::int32_t key, std::int32_t n)
    {
        auto& students = school.StudentInfo();
        students.EnterEnroll();
        students.AppendStudent(0, 1, StudentSkill::None, n);
        for (std::int32_t k = 0; k < key; ++k) students.EnterNewYear();
    }
};

TEST_F(CourseInfoTest, LessonEffectsAreCappedPerFamily)
{
    course.SetCourse(1, CourseInfo::Plan{{3, 6}});
    const struct {
        int id;
        float lessons;
    } cases[] = {{103, 4}, {202, 5}, {115, 6}, {200, 6}, {209, 6}, {1, 3}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(course.GetEffect(1, c.id), c.lessons) << c.id;
    EXPECT_EQ(course.GetEffect(2, 103), 0.0f);
    EXPECT_EQ(course.GetEffect(-1, 103), 0.0f);
    // The plan reaches the school's effect sum for that class only.
    EXPECT_FLOAT_EQ(school.GetEffect(1, 202) - school.GetEffect(2, 202), 5.0f);
}

TEST_F(CourseInfoTest, ExpectationsFollowCompulsionTermAndPlans)
{
    ClassOf(1, 30);
    course.SetCourse(1, CourseInfo::Plan{{4, 0}, {3, 2}});
    EXPECT_TRUE(course.HasExist(1));
    EXPECT_FALSE(course.HasCourse(4));
    EXPECT_TRUE(course.HasCourse(3));
    EXPECT_EQ(course.CourseExpect(1), 30);
    EXPECT_EQ(course.CourseExpect(4), -1);
    school.TeachStart(false);
    EXPECT_EQ(course.CourseExpect(4), 0);
    course.SetCourse(1, 4, 1);
    EXPECT_EQ(course.CourseExpect(4), 30);
    // A class past its national exam needs no more teaching.
    school.StudentInfo().GetGradeInfo(1, true)->HighTestEnd();
    EXPECT_EQ(course.CourseExpect(4), 0);
}

TEST_F(CourseInfoTest, SavedFormPerClassAndTheEarlierSharedForm)
{
    course.SetCourse(1, CourseInfo::Plan{{3, 6}, {1, 2}});
    course.SetCourse(2, CourseInfo::Plan{{2, 1}});
    const Table saved = course.PackTable();
    EXPECT_EQ(saved["1"], (Table{{"1", "2"}, {"3", "6"}}));
    course.Init(&saved);
    EXPECT_EQ(course.PackTable(), saved);

    // A member for a class the tables do not list is dropped.
    Table stray = saved;
    stray["9"] = Table{{"1", "1"}};
    course.Init(&stray);
    EXPECT_EQ(course.PackTable(), saved);

    // The earlier form's one plan serves every class and wins over per-class members.
    Table shared = saved;
    shared["course"] = Table{{"2", "5"}};
    course.Init(&shared);
    for (int grade : {1, 2, 3}) EXPECT_EQ(course.GetCourse(grade, 2), 5) << grade;
    EXPECT_EQ(course.GetCourse(1, 3), 0);
}

} // namespace
