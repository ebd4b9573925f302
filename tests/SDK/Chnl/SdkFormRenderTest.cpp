/*
 * Draws the SDK's dialogs without a window, to give pictures for viewing and to check that
 * downloaded icons reach the right rows. A dialog is made by FormTool::Show, filled through
 * ShowData on its form component, drawn and then destroyed before the next one. Meanwhile the log
 * sink gathers each line above the normal level in problems, which the first test searches at its
 * end. The second test draws into its own offscreen target, because it needs the layout and the
 * pixels of the same frame.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../../Scripts/RenderShot.h"
#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/ImageEncoder.h"
#include "Engine/Log.h"
#include "Engine/MemorySprite.h"
#include "Engine/Sdl/Backend.h"
#include "RootGuard.h"
#include "SDK/Chnl/FupdForm.h"
#include "SDK/Chnl/LinkForm.h"
#include "SDK/Chnl/NupdForm.h"
#include "SDK/Chnl/RecForm.h"
#include "SDK/SdkComponents.h"
#include "SDK/Tool/FormTool.h"

namespace {

using namespace Talvek::SDK;

// The link, recommendation and update dialogs drawn headless into PNGs.
class SdkFormRenderTest : public ::testing::Test {
protected:
    RootGuard root_guard{ShippedResources()};

    void SetUp() override
    {
        Engine::Application::Reset();
        RegisterSdkComponents();
        // The sink holds a pointer to this fixture, so TearDown has to replace it before the
        // object goes away. It is set before the backend starts, so that complaints from the start
        // are gathered too.
        Engine::SetLogSink([this](Engine::LogLevel level, std::string_view line) {
            if (level != Engine::LogLevel::Norm) problems.emplace_back(line);
        });
        Engine::Sdl::Backend::Start({.audio = false});
    }
    void TearDown() override
    {
        Engine::Application::Reset();
        Engine::SetLogSink({});
    }
    void Shoot(Engine::GameObject* form, const std::string& name)
    {
        RenderShot::Shoot("sdk", name, {form->name()});
        // The form must be gone at once, or it would still be in the scene when the next dialog is
        // shown.
        Engine::GameObject::DestroyImmediate(form);
    }
    std::vector<std::string> problems;
};

TEST_F(SdkFormRenderTest, EveryDialogDraws)
{
    Engine::GameObject* form = FormTool::Show("Prefab/LinkForm");
    std::vector<std::shared_ptr<LinkData>> links;
    // Two rows have only a key and one also has an app path, so both kinds of row appear in the
    // picture.
    for (auto [name, key, path] :
         {std::tuple{"玩家交流一群", "123456789", ""}, std::tuple{"官方论坛", "bbs.example.cn", "app://bbs"},
          std::tuple{"玩家交流二群", "987654321", ""}})
        links.push_back(std::make_shared<LinkData>(LinkData{name, "", key, path, nullptr}));
    form->GetComponent<LinkForm>()->ShowData(links);
    Shoot(form, "LinkForm");

    form = FormTool::Show("Prefab/RecForm");
    RecForm::Datas games;
    for (auto [name, desc] :
         {std::pair{"星海农场", "种田养殖，经营属于你的农场"}, std::pair{"小镇医院", "从一间诊所开始，建起一座医院"}})
        games.push_back(
            std::make_shared<RecData>(RecData{"https://dl.test/a", name, "", "com.example", desc, 3, nullptr}));
    form->GetComponent<RecForm>()->ShowData(games);
    Shoot(form, "RecForm");

    const UpdData data("1.0.0", "2.0.0", "https://dl.test/get");
    form = FormTool::Show("Prefab/NupdForm");
    form->GetComponent<NupdForm>()->ShowData(data);
    Shoot(form, "NupdForm");
    form = FormTool::Show("Prefab/FupdForm");
    form->GetComponent<FupdForm>()->ShowData(data);
    Shoot(form, "FupdForm");
    // Icons without an address draw their placeholder; nothing else may be missing.
    for (const auto& line : problems) EXPECT_EQ(line.find("missing"), std::string::npos) << line;
}

TEST_F(SdkFormRenderTest, DownloadedIconsAreDrawnInTheirRows)
{
    // A flat colour makes the check independent of scaling, since the middle of the icon is the
    // same green at whatever size it is drawn. Going through PNG bytes takes the same form as an
    // image that was fetched.
    Engine::Texture2D green(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) green.SetPixel(x, y, {0, 220, 0, 255});
    const auto png = Engine::ImageEncoder::EncodePng(green);
    auto icon = Engine::MemorySprite::FromBytes(std::string(png.begin(), png.end()));
    ASSERT_TRUE(icon);
    Engine::GameObject* form = FormTool::Show("Prefab/LinkForm");
    form->GetComponent<LinkForm>()->ShowData(
        {std::make_shared<LinkData>(LinkData{"玩家交流一群", "", "123456789", "", icon}),
         std::make_shared<LinkData>(LinkData{"官方论坛", "", "bbs.example.cn", "", nullptr})});
    Engine::Application::Step(1.0f / 30.0f);
    Engine::Sdl::Offscreen target(540, 960);
    // Drawing comes before the pixels are copied and before the lambda asks for the layout, so
    // both describe the same frame.
    target.Render();
    target.SavePng((std::filesystem::temp_directory_path() / "velmora-sdk-png" / "LinkFormIcon.png").string());
    const auto img = target.Pixels();
    // Gives the colour in the middle of a row's icon: the layout box is mapped to pixels and
    // halved, so a box at x 100 with width 40 is read at 120. The row must exist and its Icon must
    // have been laid out.
    auto centre = [&](int row) {
        Engine::GameObject* content = form->Find("Body/View/Content");
        const auto* box = target.scene().layout().Find(content->GetChild(row)->Find("Icon"));
        const Engine::Sdl::PixelRect r = target.scene().map().ToPixels(box->rect);
        return img.GetPixel(static_cast<int>(r.x + r.w / 2), static_cast<int>(r.y + r.h / 2));
    };
    EXPECT_EQ(centre(0), (Engine::Color32{0, 220, 0, 255})) << "the downloaded icon";
    const Engine::Color32 placeholder = centre(1);
    // Only the first row was given an icon, so green here would mean that it had spread to the
    // other row.
    EXPECT_NE(placeholder, (Engine::Color32{0, 220, 0, 255})) << "the copied row keeps its placeholder";
    // The green has no red at all, and neither has a black pixel, so this also rules out an icon
    // that was not drawn.
    EXPECT_GT(placeholder.r, 150);
    Engine::GameObject::DestroyImmediate(form);
}

} // namespace
