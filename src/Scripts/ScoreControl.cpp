/*
 * Shows exam ranks in the left list and score bands in the right one, in one of two modes. Show
 * stores the mode, and the base class then calls ShowData, which picks the panel and the filler.
 * National mode reads grade 3 directly, while regular mode builds the grade tabs and goes through
 * OnButtonClick, even for the tab chosen at opening. Both modes end in ShowRank and ShowBand.
 */
#include "Scripts/ScoreControl.h"

#include <cstdint>
#include <string>

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/GradeTabs.h"
#include "Scripts/ListControl.h"
#include "Scripts/ListScreen.h"
#include "Scripts/StageManager.h"

namespace {

// Needs a live StageManager, as Instance is used without a check.
const Velmora::Data::StudentInfo& Students() { return StageManager::Instance->SchoolInfo().StudentInfo(); }

// Bounds of 600 and 650 give "600-650".
std::string BandLabel(std::int32_t down, std::int32_t up) { return std::to_string(down) + "-" + std::to_string(up); }

} // namespace

void ScoreControl::Declare(Engine::FieldList& f)
{
    ScreenControl::Declare(f);
    f.Add("ChoseColor", &ScoreControl::ChoseColor);
    f.Add("TitleText", &ScoreControl::TitleText);
    f.Add("MsgPanel", &ScoreControl::MsgPanel);
    f.Add("UpPanel", &ScoreControl::UpPanel);
    f.Add("LeftList", &ScoreControl::LeftList);
    f.Add("RightList", &ScoreControl::RightList);
}

void ScoreControl::Show(bool is_htest, std::function<void()> close_event)
{
    // Set before the base Show, which calls ShowData at once; set later, the screen would be drawn
    // in the mode of the previous visit.
    _is_htest = is_htest;
    ScreenControl::Show(std::move(close_event));
}

void ScoreControl::ShowData()
{
    MsgPanel->SetActive(_is_htest);
    UpPanel->SetActive(!_is_htest);
    if (_is_htest) ShowHTestData();
    else ShowUpData();
}

void ScoreControl::ShowHTestData()
{
    const Velmora::Data::GradeInfo* grade = Students().GetGradeInfo(3, true);
    // Its opener posts only with a final-year class; without one the screen shows nobody.
    ListRows::SetCell(MsgPanel, 0, "参加高考人数为:" + std::to_string(grade ? grade->TotalCount() : 0));
    TitleText->SetText(grade ? grade->HTestData().GetName() : std::string());
    ShowRank(grade ? grade->HTestData().ScoreRank() : std::vector<std::int32_t>{});
    ShowBand(grade ? grade->HTestData().ScoreDict() : std::map<std::int32_t, std::int32_t>{});
}

void ScoreControl::ShowUpData()
{
    const GradeTabs::Choice first =
        GradeTabs::Build(UpPanel->GetChild(0),
                         [this](std::int32_t grade, Engine::GameObject* tab) { OnButtonClick(grade, false, tab); });
    if (first.tab) {
        // The first tab is opened as if it had been clicked, so tint, title and both lists are set
        // in one place.
        OnButtonClick(first.grade, false, first.tab);
        return;
    }
    // No class to choose: the screen opens empty and closes as usual.
    TitleText->SetText("");
    ShowRank({});
    ShowBand({});
}

void ScoreControl::OnButtonClick(std::int32_t grade, bool is_htest, Engine::GameObject* tab)
{
    GradeTabs::Tint(UpPanel->GetChild(0), tab, ChoseColor);
    const Velmora::Data::GradeInfo* info = Students().GetGradeInfo(grade, is_htest);
    if (!info) return;
    const Velmora::Data::ScoreData& score = info->ScoreData();
    ShowRank(is_htest ? info->HTestData().ScoreRank() : score.ScoreRank());
    ShowBand(is_htest ? info->HTestData().ScoreDict() : score.ScoreDict());
    // A class that has sat no regular exam yet (id -1) has no exam name to show.
    const auto* test = Velmora::Conf::ConfManager::Instance().StudentTests.find(score.ID());
    TitleText->SetText(test ? (*test)->name : std::string());
}

// Scores are listed in the order given, without sorting, so ranks must arrive best first for the
// numbers to hold. The filler captures ranks by reference and therefore relies on LoadData running
// it before it returns.
void ScoreControl::ShowRank(const std::vector<std::int32_t>& ranks)
{
    LeftList->LoadData([&](std::int32_t& index, float& height) {
        for (const std::int32_t score : ranks) {
            Engine::GameObject* row = ListRows::Row(*LeftList, index, "Prefab/ScoreItem1");
            // index counts from 0, so the first row shows rank 1. This loop does not raise index
            // itself but leaves that to the ListRows calls.
            ListRows::SetCell(row, 0, std::to_string(index + 1));
            ListRows::SetCell(row, 1, std::to_string(score));
            ListRows::ShowRow(row, index, height);
        }
    });
}

// Rows follow the configured bands, not the map: with bands 1 and 2 configured and a map of {2:
// 5}, the rows show 0 and 5. An empty map thus still lists every band, each with 0.
void ScoreControl::ShowBand(const std::map<std::int32_t, std::int32_t>& bands)
{
    RightList->LoadData([&](std::int32_t& index, float& height) {
        for (const auto& band : Velmora::Conf::ConfManager::Instance().StudentScores) {
            const auto it = bands.find(band->id);
            Engine::GameObject* row = ListRows::Row(*RightList, index, "Prefab/ScoreItem2");
            ListRows::SetCell(row, 0, BandLabel(band->down, band->up));
            ListRows::SetCell(row, 1, std::to_string(it != bands.end() ? it->second : 0));
            ListRows::ShowRow(row, index, height);
        }
    });
}
