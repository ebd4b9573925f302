/*
 * Opens popups one after another on a stage with the drawing backend started, saves a picture of
 * the popup panel for each and closes it with a button before the next is shown. The pictures are
 * not compared with anything here; the tests check that the expected buttons respond and, in the
 * first test, that no logged line contains "missing".
 */
#include <utility>

#include "../RenderShot.h"
#include "../SchoolLifeFixture.h"
#include "Engine/Sdl/Backend.h"
#include "Scripts/Data/StudentSkill.h"

namespace {

// The transfer and incident popups with the shipped rows, drawn headless into a PNG.
class IncidentRenderTest : public SchoolLifeTest::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        Engine::Sdl::Backend::Start({.audio = false});
        NewSchool();
        DrainEvents();
        // Taken out so that this trigger cannot post events of its own while frames are stepped.
        stage->EventProducer().UnRegisterTrigger("ThingCalc");
        Classes({1});
        Students().AppendStudent(1, 5, Velmora::Data::StudentSkill::None, 10);
    }
    void Shoot(const std::string& name) { RenderShot::Shoot("incidents", name, {"PopupPanel"}); }
};

TEST_F(IncidentRenderTest, TransferAndIncidentPopupsDraw)
{
    SetMoney(100);
    Show("SecondTransferOut",
         {{"grade", 1}, {"charge", 5000}, {"info", {{"5", "2"}, {"4", "1"}}}, {"count", 3}, {"reason", 3}});
    ASSERT_TRUE(Active("PopupPanel/Dialog/Middle"));
    Shoot("SecondTransferOut");
    ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
    Show("ThingAppear", {{"id", 201}, {"level", 4}, {"subject", 2}, {"count", 1}});
    Shoot("ThingAppear");
    ASSERT_TRUE(Click("PopupPanel/Dialog/Left"));
    for (const auto& line : logged) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

TEST_F(IncidentRenderTest, MoneyAndAgingPopupsDraw)
{
    stage->TimeManager().Init(1, 8, 2);
    // Naming std::pair once is enough: the braced entries after it take the type of the first.
    for (const auto& [name, button] :
         {std::pair{"ExpendAdd", "Middle"}, {"ExpendWarn", "Middle"}, {"ExpendPay", "Right"}, {"BuildAging", "Left"}}) {
        Show(name);
        Shoot(name);
        ASSERT_TRUE(Click(std::string("PopupPanel/Dialog/") + button)) << name;
    }
}

} // namespace
