/*
 * Checks the service that asks the player to accept an agreement before the game goes on. Start
 * creates the handler and initialises it with the name of its setting and two page addresses; Call
 * then either completes at once, when the setting holds 1, or shows a dialog. Agreeing stores 1
 * and completes the call, while refusing asks the application to quit and stores nothing. The
 * tests press the dialog's buttons through the driver and follow the outcome in the counters, the
 * settings and the recorded addresses.
 */
#include "SDK/Chnl/TlvAgrtHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "../../Scripts/OwnDataDirectory.h"
#include "Engine/Application.h"
#include "Engine/Files.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Prefab.h"
#include "Engine/Quit.h"
#include "Engine/Resources.h"
#include "Engine/Settings.h"
#include "Engine/TestDriver.h"
#include "RootGuard.h"
#include "SDK/Base/NetHandler.h"
#include "SDK/Chnl/AgrtForm.h"
#include "SDK/Chnl/HyperLink.h"
#include "SDK/SdkError.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/TitleFlowComponents.h"
#include "UrlRecorder.h"

namespace {

using Talvek::SDK::TlvAgrtHandler;

class TlvAgrtHandlerTest : public ::testing::Test {
protected:
    // Members are built before SetUp and destroyed after TearDown, so the data directory is in
    // place when the settings and the recorder are opened in it.
    RootGuard root_guard{ShippedResources()};
    OwnDataDirectory data_dir;

    void SetUp() override
    {
        Engine::Application::Reset();
        Engine::Quit::Clear();
        RegisterTitleFlowComponents();
        Engine::Settings::Open(Engine::Files::DataDirectory() / "TlvAgrtHandlerTest.db");
        Engine::Settings::DeleteAll();
        // The host that the relative privacy path is joined to; it must be set before Start.
        Engine::Settings::SetString(Talvek::SDK::NetHandler::ServHostKey, "https://example.test");
        opener.emplace(Engine::Files::DataDirectory() / "opened.txt");
    }
    void TearDown() override
    {
        Engine::Application::Reset();
        Engine::Quit::Clear();
        Engine::SetLogSink({});
        opener.reset();
    }
    // One address is relative and the other complete, so that both ways of forming a link are
    // covered. Completions of Init are counted in started and those of Call in called, which keeps
    // the two steps apart.
    TlvAgrtHandler& Start()
    {
        auto* agrt = Engine::GameObject::Create("SDK")->AddComponent<TlvAgrtHandler>();
        const Velmora::Base::Table args = {{"hdlr", "TlvAgrtHandler"},
                                           {"save", "Agrt.Flag"},
                                           {"priv", "/p.html"},
                                           {"serv", "https://other.test/s.html"}};
        static_cast<Talvek::SDK::ServHandler*>(agrt)->Init(nullptr, args, [this] { ++started; });
        return *agrt;
    }
    std::string Opened() { return opener->Opened(); }

    const std::filesystem::path shipped = ShippedResources();
    std::optional<UrlRecorder> opener;
    int started = 0;
    int called = 0;
    Engine::TestDriver driver;
};

TEST_F(TlvAgrtHandlerTest, AcceptedFlagPassesAtOnce)
{
    Engine::Settings::SetInt("Agrt.Flag", 1);
    TlvAgrtHandler& agrt = Start();
    EXPECT_EQ(started, 1);
    // The addresses are known before any acceptance.
    EXPECT_EQ(agrt.PrivUrl(), "https://example.test/p.html");
    // An address that brings its own host is kept as it is, whereas /p.html above was put behind
    // the service host.
    EXPECT_EQ(agrt.ServUrl(), "https://other.test/s.html");
    static_cast<Talvek::SDK::ServHandler&>(agrt).Call([this] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Engine::GameObject::FindActive("AgrtForm"), nullptr);
}

TEST_F(TlvAgrtHandlerTest, DialogWaitsForAgreementAndStoresIt)
{
    // A stored value other than 1 does not count as acceptance, so it is not enough that the key
    // exists.
    Engine::Settings::SetInt("Agrt.Flag", 2);
    TlvAgrtHandler& agrt = Start();
    static_cast<Talvek::SDK::ServHandler&>(agrt).Call([this] { ++called; });
    ASSERT_NE(Engine::GameObject::FindActive("AgrtForm"), nullptr);
    EXPECT_EQ(called, 0);
    ASSERT_TRUE(driver.Click("AgrtForm/Dialog/Agree")) << driver.refusal();
    // No step runs between the click and this check, so the completion has to come from within the
    // click.
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Engine::Settings::GetInt("Agrt.Flag"), 1);
    // The dialog need not vanish within the click itself, so one frame is run before it is looked
    // for.
    Engine::Application::Step(1.0f / 30);
    EXPECT_EQ(Engine::GameObject::FindActive("AgrtForm"), nullptr);
}

TEST_F(TlvAgrtHandlerTest, RefusingQuitsAndStoresNothing)
{
    TlvAgrtHandler& agrt = Start();
    static_cast<Talvek::SDK::ServHandler&>(agrt).Call([this] { ++called; });
    ASSERT_TRUE(driver.Click("AgrtForm/Dialog/Refuse")) << driver.refusal();
    EXPECT_TRUE(Engine::Quit::Requested());
    EXPECT_EQ(called, 0);
    // The key is asked for rather than its value, because a stored 0 would read like a refusal
    // that left no trace.
    EXPECT_FALSE(Engine::Settings::HasKey("Agrt.Flag"));
}

TEST_F(TlvAgrtHandlerTest, LinksOpenOnlyTheirOwnWebAddresses)
{
    TlvAgrtHandler& agrt = Start();
    // The form exists only once Call has shown it, so this has to come before the component is
    // fetched.
    static_cast<Talvek::SDK::ServHandler&>(agrt).Call(nullptr);
    auto* form = agrt.agrt_form()->GetComponent<Talvek::SDK::AgrtForm>();
    form->OnLinkClick("other");
    form->AppendUrl("evil", "file:///etc/passwd");
    form->OnLinkClick("evil");
    form->OnLinkClick("privacy");
    // One comparison covers the three clicks: "other" was not registered, "evil" was registered
    // but has a file address, and only "privacy" may open its page.
    EXPECT_EQ(Opened(), "https://example.test/p.html\n");
}

} // namespace

namespace {

// An agreement template whose root lacks the AgrtForm (here it sits on the dialog) can never be
// agreed to: the service raises the platform layer's fault naming the template, never completes,
// stores nothing and leaves no dialog behind.
TEST_F(TlvAgrtHandlerTest, TemplateWithoutItsFormRaisesAndStoresNothing)
{
    const std::filesystem::path root = Engine::Files::DataDirectory() / "res";
    std::filesystem::create_directories(root / "Prefab");
    // The template is read while the root is still the shipped one; after SetRoot below, the
    // changed copy is found under the same name.
    Velmora::Base::Value form = Velmora::Base::ParseJson(*Engine::Resources::LoadText("Prefab/AgrtForm.json"));
    // This is a reference into form, so what is moved to the dialog ends up in the text written
    // out below.
    Velmora::Base::Value& dialog = form["children"][0];
    Velmora::Base::Value kept = Velmora::Base::Value::array();
    // The components are sorted into two arrays: the AgrtForm goes to the dialog and the others
    // into kept. The root's array is replaced only after the loop, as the loop is still reading
    // it.
    for (const auto& c : form["components"])
        (c.value("type", "") == "AgrtForm" ? dialog["components"] : kept).push_back(c);
    form["components"] = kept;
    // The refuse button's call follows the form to the dialog.
    for (auto& child : dialog["children"])
        for (auto& c : child["components"])
            if (c.value("type", "") == "Button" && c["fields"].contains("onClick"))
                for (auto& call : c["fields"]["onClick"]) call["target"] = "Dialog";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the new root is used.
    std::ofstream(root / "Prefab/AgrtForm.json") << form.dump();

    Engine::Resources::SetRoot(root);
    TlvAgrtHandler& agrt = Start();
    // The fault is caught by hand because its text is checked too; the failure line is reached
    // only if Call returns normally.
    try {
        static_cast<Talvek::SDK::ServHandler&>(agrt).Call([this] { ++called; });
        ADD_FAILURE() << "no fault raised";
    } catch (const Talvek::SDK::SdkError& ex) {
        EXPECT_NE(std::string(ex.what()).find(TlvAgrtHandler::FormTemplate), std::string::npos) << ex.what();
    }
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(Engine::Settings::HasKey("Agrt.Flag"));
    // A step is allowed here as well, so that a removal put off to the end of the frame counts.
    Engine::Application::Step(1.0f / 30);
    EXPECT_EQ(Engine::GameObject::FindActive("AgrtForm"), nullptr) << "the broken dialog is gone";
}

} // namespace
