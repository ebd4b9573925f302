// A school the game played for thirty years, saved as the game saves it: its slot reads back and
// the stage restores it whole, within every bound a save is held to.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Balance/BalanceGame.h"
#include "Engine/Application.h"
#include "Engine/Files.h"
#include "Engine/Log.h"
#include "Engine/SaveWorker.h"
#include "Engine/Settings.h"
#include "OwnDataDirectory.h"
#include "RootGuard.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/DataManager.h"
#include "Scripts/GameComponents.h"
#include "Scripts/SaveItem.h"
#include "Scripts/StageManager.h"
#include "StageCanvas.h"

namespace {

TEST(ThirtyYearSaveTest, AThirtyYearSchoolTheGameSavedLoadsWhole)
{
    const RootGuard root(ShippedResources());
    OwnDataDirectory data_dir;
    Engine::Settings::Open(Engine::Files::DataDirectory() / "settings.db");
    // The game as it stands at the start of each month, the last one kept.
    std::optional<SavedGame> saved;
    std::int32_t month = 0;
    Balance::Options options;
    options.principal = Balance::Principal::Sensible;
    options.seed = 11;
    // Thirty whole calendar years lie within thirty-one school years.
    options.years = 31;
    options.step = [&] {
        Engine::Application::Step(1.0f / 30.0f);
        const auto& clock = StageManager::Instance->TimeManager();
        if (clock.CurrentMonth() == month) return;
        month = clock.CurrentMonth();
        saved = StageManager::Instance->PackData();
    };
    const auto rows = Balance::Play(options);
    ASSERT_GE(rows.size(), 31u);
    ASSERT_FALSE(rows.back().bankrupt);
    ASSERT_TRUE(saved);

    DataManager store;
    store.SetIdent(1);
    ASSERT_TRUE(store.Save(*saved));
    Engine::SaveWorker::Wait();
    const Velmora::Base::Table game = DataManager().Load(1);

    Engine::Application::Reset();
    RegisterGameComponents();
    Engine::SetLogSink([](Engine::LogLevel level, std::string_view line) {
        if (level >= Engine::LogLevel::Error) ADD_FAILURE() << line;
    });
    auto* stage = StageCanvas::Build(0.01f, 0.01f)->Find("Stage")->GetComponent<StageManager>();
    stage->StartOld(SaveItem(1, saved->year, saved->month, saved->day, saved->name), game);
    EXPECT_EQ(*stage->PackData().text, *saved->text);
    EXPECT_EQ(stage->SchoolInfo().Name(), "育才中学");
    Engine::SetLogSink({});
    Engine::Application::Reset();
    // The data folder stays the process's after the test: no slot file is left there.
    Engine::Files::Delete("Save1.txt");
}

} // namespace
