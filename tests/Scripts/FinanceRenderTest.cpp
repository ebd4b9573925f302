/*
 * Opens the sheet, loan, sponsor and game-over screens one after another on a new school and draws
 * each to an image. The test passes on what is logged, not on how the pictures look, so a person
 * has to judge those.
 */
#include "Engine/Sdl/Backend.h"
#include "FinanceFixture.h"
#include "RenderShot.h"
#include "Scripts/LoanControl.h"
#include "Scripts/OverControl.h"
#include "Scripts/SheetControl.h"
#include "Scripts/SponsorControl.h"

namespace {

// Every money screen, filled from a new school, drawn headless into a PNG.
class FinanceRenderTest : public FinanceTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        Engine::Sdl::Backend::Start({.audio = false});
    }
    void Shoot(const std::string& name) { RenderShot::Shoot("finance", name, {name}); }
};

TEST_F(FinanceRenderTest, EveryScreenDraws)
{
    stage->SheetPanel->GetComponent<SheetControl>()->Show(7, nullptr);
    RenderShot::Shoot("finance", "SheetPanel", {"SheetPanel", "SheetPanel/Body/View/Content"});
    // Each screen is closed before the next one opens, so that it does not show up in the next
    // picture.
    stage->SheetPanel->SetActive(false);
    stage->LoanPanel->GetComponent<LoanControl>()->Show(nullptr);
    Shoot("LoanPanel");
    stage->LoanPanel->SetActive(false);
    stage->SponsorPanel->GetComponent<SponsorControl>()->Show(nullptr);
    Shoot("SponsorPanel");
    stage->SponsorPanel->GetComponent<SponsorControl>()->Hide();
    stage->OverPanel->GetComponent<OverControl>()->Show();
    Shoot("OverPanel");
    // Drawing can go on after a problem that is only logged, so the lines themselves are searched.
    for (const auto& line : logged) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

} // namespace
