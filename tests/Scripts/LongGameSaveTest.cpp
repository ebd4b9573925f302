// Long games: a school at the game's own caps with 5,000 past classes, as five thousand years at
// the top level leave it (LongGame.h), saved as the game saves it, reads back from its slot and is
// restored whole; and the past classes a save may hold.
#include <gtest/gtest.h>

#include <cstddef>

#include "Engine/Files.h"
#include "Engine/SaveWorker.h"
#include "Engine/Settings.h"
#include "LongGame.h"
#include "MainRoadFixture.h"
#include "OwnDataDirectory.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/DataManager.h"
#include "Scripts/SaveItem.h"

namespace {

class LongGameSaveTest : public MainRoadTest::StageTest {
protected:
    OwnDataDirectory data_dir;
};

TEST_F(LongGameSaveTest, AGameAtTheCapsWithFiveThousandPastClassesIsSavedAndLoadsWhole)
{
    constexpr int kPastClasses = 5000;
    Engine::Settings::Open(Engine::Files::DataDirectory() / "settings.db");
    stage->StartOld(SaveItem(1, LongGame::Year(kPastClasses), 10, 13, "育才中学"), LongGame::Make(kPastClasses));
    const SavedGame saved = stage->PackData();

    DataManager store;
    store.SetIdent(1);
    ASSERT_TRUE(store.Save(saved));
    Engine::SaveWorker::Wait();
    const Velmora::Base::Table game = DataManager().Load(1);

    stage->StartOld(SaveItem(1, saved.year, saved.month, saved.day, saved.name), game);
    EXPECT_EQ(Students().HisDict().size(), static_cast<std::size_t>(kPastClasses));
    EXPECT_EQ(School().TeacherInfo().TotalCount(), Velmora::Data::SavedForm::kMaxCount);
    EXPECT_EQ(School().HardwareInfo().Room(), 0);
    EXPECT_EQ(*stage->PackData().text, *saved.text);
    // The data folder stays the process's after the test: no slot file is left there.
    Engine::Files::Delete("Save1.txt");
}

// Each past class costs its load the same however short its saved form, so a save holds no more
// than StudentInfo::kMaxPastClasses; as many of the shortest the game packs already make a text
// longer than a slot stores, so that no game the game writes holds more.
TEST_F(LongGameSaveTest, NoSavedGameHoldsMorePastClassesThanASaveMay)
{
    constexpr auto kMost = Velmora::Data::StudentInfo::kMaxPastClasses;
    Velmora::Base::Table game = LongGame::Fixture("SavedGame.json");
    Velmora::Base::Table& past = game["school"]["student"]["hisdict"];
    for (std::size_t entered = 1; entered <= kMost + 1; ++entered) past.push_back({{"index", entered}});
    EXPECT_THROW(stage->StartOld(SaveItem(1, 2, 10, 13, "育才中学"), game), Velmora::Base::ValueError);

    past.erase(past.size() - 1);
    stage->StartOld(SaveItem(1, 2, 10, 13, "育才中学"), game);
    EXPECT_EQ(Students().HisDict().size(), kMost);
    EXPECT_GT(LongGame::StoredSize(stage->PackData().text->size()), DataManager::MaxStoredData);
}

} // namespace
