// The past classes of long games.
#include <gtest/gtest.h>

#include <cstddef>

#include "LongGame.h"
#include "MainRoadFixture.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/DataManager.h"
#include "Scripts/SaveItem.h"

namespace {

using LongGameSaveTest = MainRoadTest::StageTest;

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
