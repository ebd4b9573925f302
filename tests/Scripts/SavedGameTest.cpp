// A saved game kept in the stored format (fixtures/Save/SavedGame.json): loading it gives the
// school it describes, value by value, and packing that school again gives the stored table back
// (its very text),
// so a key renamed or dropped on both the saving and the loading side fails here, where a round
// trip would pass.
#include <fstream>
#include <iterator>

#include "MainRoadFixture.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/SaveItem.h"

namespace {

class SavedGameTest : public MainRoadTest::StageTest {
protected:
    static Velmora::Base::Table Stored()
    {
        std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/Scripts/fixtures/Save/SavedGame.json");
        return Velmora::Base::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
    }
};

TEST_F(SavedGameTest, StoredGameLoadsValueByValueAndPacksBackTheSame)
{
    using Velmora::Data::HardwareState;
    using Velmora::Data::StudentSkill;
    const Velmora::Base::Table stored = Stored();
    ASSERT_TRUE(stored.is_object());
    stage->StartOld(SaveItem(1, 2, 10, 13, "育才中学"), stored);

    const auto& clock = School().TimeManager();
    EXPECT_EQ((std::vector<int>{clock.CurrentYear(), clock.CurrentMonth(), clock.CurrentDay()}),
              (std::vector<int>{2, 10, 13}));
    EXPECT_EQ(School().Name(), "育才中学");
    EXPECT_EQ(School().Money(), 123456);
    EXPECT_EQ(School().Repute(), 37);
    EXPECT_EQ(School().Prestige(), 74);
    EXPECT_EQ(School().Area(), 6000);
    EXPECT_EQ(School().RestLoan(), 288750);
    EXPECT_EQ(School().MonthLoan(), 26250);
    EXPECT_TRUE(School().Guide());
    EXPECT_FALSE(School().Break());
    EXPECT_EQ(Students().GradeCount(1, true), 42);
    EXPECT_EQ(Students().GradeLevelCount(1, 2, true), 12);
    EXPECT_EQ(Students().GradeSkillCount(1, StudentSkill::Math, true), 12);
    EXPECT_EQ(Students().GradeLevelCount(1, 4, true), 30);
    EXPECT_EQ(School().TeacherInfo().TotalCount(), 13);
    EXPECT_EQ(School().TeacherInfo().TotalWage(), 3 * 3800 + 10 * 2600);
    EXPECT_EQ(School().HardwareInfo().GetHardHareCount(1, 1, HardwareState::Normal), 1);
    EXPECT_EQ(School().HardwareInfo().GetHardHareCount(5, 1, HardwareState::Build), 1) << "the library going up";

    // Byte for byte what the table of the game gives, as every earlier save was written.
    EXPECT_EQ(*stage->PackData().text, Velmora::Base::WriteJson(stored));

    // The warning that was on screen comes back.
    driver.StepFrames(1);
    ASSERT_TRUE(Active("PopupPanel"));
    ASSERT_TRUE(stage->EventManager().HandleEvent());
    EXPECT_EQ(stage->EventManager().HandleEvent()->Name(), "ExpendWarn");
}

} // namespace
