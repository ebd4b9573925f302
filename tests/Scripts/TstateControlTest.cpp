#include <tuple>

#include "MainRoadFixture.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/SupplyVerdict.h"
#include "Scripts/TstateControl.h"

namespace {

using MainRoadTest::StageTest;

TEST(SupplyVerdictTest, GapsUpToTheLimitAreMild)
{
    // shortage, whole units of the gap, limit, verdict
    const std::tuple<bool, int, int, const char*> cases[] = {
        {false, 0, 2, "足够"}, {false, 2, 2, "足够"}, {false, 3, 2, "过剩"},
        {true, 0, 2, "不够"},  {true, 2, 2, "不够"},  {true, 3, 2, "太少"},
    };
    for (const auto& [shortage, units, limit, verdict] : cases)
        EXPECT_EQ(SupplyVerdict(shortage, units, limit), verdict) << shortage << " " << units;
}

class TstateControlTest : public StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
    }
    std::vector<std::string> Open()
    {
        stage->TstatePanel->GetComponent<TstateControl>()->Show(nullptr);
        return Rows("TstatePanel/Body/View/Content");
    }
    // Leaves subject with exactly the given counts of teachers by level.
    void Staff(int subject, std::initializer_list<std::pair<int, int>> levels)
    {
        auto& teachers = School().TeacherInfo();
        for (const auto& [key, level] : Velmora::Conf::ConfManager::Instance().TeacherLevels)
            while (teachers.SubjectLevelCount(subject, key) > 0 && teachers.RemoveTeacher(key, subject)) {
            }
        for (const auto& [level, count] : levels) teachers.AppendTeachers(level, subject, count);
    }
};

TEST_F(TstateControlTest, ShowsEverySubjectWithCountsAndVerdict)
{
    ASSERT_EQ(School().StudentInfo().ExpectCount(), 0) << "a new school has no students before its first intake";
    // Chinese is compulsory (demand = expected students = 0), so the whole capacity is surplus:
    // 2 x 100 = 200 students is 2 units of 70, within the limit of 2.
    Staff(1, {{4, 2}});
    // Physics is not compulsory and no term runs: its demand cannot be told.
    Staff(4, {});
    std::vector<std::string> rows = Open();
    ASSERT_EQ(rows.size(), Velmora::Conf::ConfManager::Instance().TeachSubjects.size());
    EXPECT_EQ(rows[0], "语文|2|200|0|足够");
    EXPECT_EQ(rows[3], "物理|0|0|未知|未知");

    Staff(1, {{4, 2}, {3, 1}}); // 290: 4 units, beyond the limit
    rows = Open();
    EXPECT_EQ(rows[0], "语文|3|290|0|过剩");
}

TEST_F(TstateControlTest, ClosingWithoutCallbackOnlyHides)
{
    Open();
    ASSERT_TRUE(Active("TstatePanel"));
    ASSERT_TRUE(Click("TstatePanel/Body/CloseButton"));
    EXPECT_FALSE(Active("TstatePanel"));
    bool called = false;
    stage->TstatePanel->GetComponent<TstateControl>()->Show([&] { called = true; });
    Click("TstatePanel/Body/CloseButton");
    EXPECT_TRUE(called);
}

} // namespace
