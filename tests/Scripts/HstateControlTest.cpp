#include "Scripts/HstateControl.h"
#include "MainRoadFixture.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/HbuildControl.h"
#include "Scripts/HhelpControl.h"
#include "Scripts/HkeepControl.h"

namespace {

class HardwareListsTest : public MainRoadTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        NewSchool();
        // Two teaching buildings under construction beside the starting one.
        ASSERT_TRUE(School().HardwareInfo().BuildHardware(1, 1));
        ASSERT_TRUE(School().HardwareInfo().BuildHardware(1, 1));
    }
    template <typename Screen>
    std::vector<std::string> Open(const std::string& panel)
    {
        root->Find(panel)->GetComponent<Screen>()->Show(nullptr);
        return Rows(panel + "/Body/View/Content");
    }
    // The tables load afresh for each test, so a row changed here is the test's own.
    static Velmora::Conf::HardwareKind& Kind(int id)
    {
        return const_cast<Velmora::Conf::HardwareKind&>(*Velmora::Conf::ConfManager::Instance().HardwareKinds.Get(id));
    }
};

TEST_F(HardwareListsTest, UpkeepLeavesOutItemsUnderConstruction)
{
    const auto rows = Open<HkeepControl>("HkeepPanel");
    ASSERT_EQ(rows.size(), 5u) << "the total row and the four starting buildings";
    const auto& hardware = School().HardwareInfo();
    EXPECT_EQ(rows[0], "总计|4|" + Velmora::Base::CommonTool::ValueToCStr(hardware.GetKeepFee()));
    const int keep = Velmora::Conf::ConfManager::Instance().HardwareKinds.Get(1)->HardwareLevels.Get(1)->keep_cost;
    EXPECT_EQ(rows[1], "简易教学楼|1|" + Velmora::Base::CommonTool::ValueToCStr(keep)) << "the building named once";
}

TEST_F(HardwareListsTest, SufficiencyCountsEveryItemAgainstItsPeople)
{
    const auto rows = Open<HstateControl>("HstatePanel");
    ASSERT_EQ(rows.size(), Velmora::Conf::ConfManager::Instance().HardwareKinds.size());
    // Three teaching buildings of 240 against no students: a surplus of 3 items, over the limit 1.
    EXPECT_EQ(rows[0], "教学楼|3|720|0|过剩");
    // One dormitory of 200: a surplus of exactly 1 item is enough.
    EXPECT_EQ(rows[1], "学生宿舍|1|200|0|足够");
    // The office building (30 places) is measured against the teachers, not the students.
    const int teachers = School().TeacherInfo().TotalCount();
    ASSERT_EQ(teachers, 13);
    EXPECT_EQ(rows[3], "办公楼|1|30|13|足够");
    School().TeacherInfo().AppendTeachers(1, 1, 80); // 93 teachers: 63 short, 2 whole items
    EXPECT_EQ(Open<HstateControl>("HstatePanel")[3], "办公楼|1|30|93|太少");
    for (int i = 0; i < 33; ++i) School().TeacherInfo().RemoveTeacher(1, 1); // 60: 30 short, 1 item
    EXPECT_EQ(Open<HstateControl>("HstatePanel")[3], "办公楼|1|30|60|不够");
    EXPECT_EQ(rows[4], "图书馆|0|0|0|足够");
    // Of unlimited capacity, the same building is enough for any number of teachers.
    Kind(4).capacity = -1;
    EXPECT_EQ(Open<HstateControl>("HstatePanel")[3], "办公楼|1|不限|60|足够");
}

// A save holding a teaching building of a level the tables lack and an item of a kind they lack:
// the lists count each item under its kind, but only configured levels give places or upkeep,
// and a kind the tables lack has no row.
TEST_F(HardwareListsTest, ItemsTheTablesLackCountButGiveNothing)
{
    auto& hardware = School().HardwareInfo();
    const std::int32_t fee = hardware.GetKeepFee();
    Velmora::Base::Table saved = hardware.PackTable();
    for (const int kind : {1, 99})
        saved["hardware"].push_back(
            {{"days", 0}, {"ident", 50 + kind}, {"kind", kind}, {"level", 9}, {"state", 1}, {"year", 1}});
    hardware.Init(&saved);

    // Four teaching buildings, of which three give 240 places each.
    const std::string build = Open<HbuildControl>("HbuildPanel")[0];
    EXPECT_TRUE(build.starts_with("教学楼|4|720|")) << build;
    EXPECT_EQ(Open<HstateControl>("HstatePanel")[0], "教学楼|4|720|0|过剩");
    const auto upkeep = Open<HkeepControl>("HkeepPanel");
    ASSERT_EQ(upkeep.size(), 5u);
    EXPECT_EQ(upkeep[0], "总计|6|" + Velmora::Base::CommonTool::ValueToCStr(fee));
}

TEST_F(HardwareListsTest, ReferenceListsEveryLevelOfEveryKind)
{
    const auto rows = Open<HhelpControl>("HhelpPanel");
    std::size_t levels = 0;
    for (const auto& [kind, row] : Velmora::Conf::ConfManager::Instance().HardwareKinds)
        levels += row->HardwareLevels.size();
    ASSERT_EQ(rows.size(), levels);
    // Each row names its building once, the level's name before the kind's: "简易教学楼".
    EXPECT_EQ(rows[0], "简易教学楼|240|提供教室，提高各科学习效率");
    for (const std::string& text : rows) {
        const std::string name = text.substr(0, text.find('|'));
        for (const auto& [id, kind] : Velmora::Conf::ConfManager::Instance().HardwareKinds) {
            const std::size_t first = name.find(kind->name);
            EXPECT_TRUE(first == std::string::npos || name.find(kind->name, first + 1) == std::string::npos) << name;
        }
    }
    // A kind of unlimited capacity reads so on each of its levels, and only there.
    Kind(1).capacity = -1;
    const auto unlimited = Open<HhelpControl>("HhelpPanel");
    std::size_t row = 0;
    for (const auto& [id, level] : Kind(1).HardwareLevels)
        EXPECT_EQ(unlimited[row++], Kind(1).DisplayName(*level) + "|不限|" + Kind(1).effect_name);
    EXPECT_EQ(unlimited[row], rows[row]) << "the next kind keeps its places";
}

} // namespace
