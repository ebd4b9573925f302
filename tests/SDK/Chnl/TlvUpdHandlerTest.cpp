/*
 * Checks the service that tells the player about a newer version. Fetch plants an update document
 * and starts the handler, and CallUpd then compares the running version with the document: below
 * min_ver it shows a dialog that cannot be closed, below max_ver a notice that can, and otherwise
 * it completes at once. The announced version is stored under Upd.Ver, which keeps the same notice
 * from appearing again after a later start. The tests press the buttons through the driver and
 * count the completions in called.
 */
#include "SDK/Chnl/TlvUpdHandler.h"
#include "../NetServiceFixture.h"
#include "Engine/Device.h"
#include "Engine/Quit.h"
#include "Engine/TestDriver.h"
#include "SDK/Chnl/FupdForm.h"
#include "SDK/Chnl/UpdData.h"

namespace {

using Talvek::SDK::TlvUpdHandler;
using Talvek::SDK::UpdData;

TEST(UpdDataTest, VersionsCompareByTheirFirstThreeIntegerParts)
{
    struct Case {
        const char* a;
        const char* b;
        bool older;
    };
    // Parts are compared as numbers, so 1.2.9 is older than 1.2.10 although text order says
    // otherwise. A fourth part is ignored, and a version with fewer than three parts or an
    // unreadable one is not older in either place.
    for (const Case& c :
         {Case{"1.2.9", "1.2.10", true}, Case{"1.2.10", "1.2.9", false}, Case{"1.0.0", "1.0.0", false},
          Case{"0.9.9", "1.0.0", true}, Case{"1.0.0", "2.0", false}, Case{"1.3", "9.9.9", false},
          Case{"1.0.0.1", "1.0.0.9", false}, Case{"1.0.0", "1.0.x", false}, Case{"1..0", "2.0.0", false}}) {
        EXPECT_EQ(UpdData::Older(c.a, c.b), c.older) << c.a << " " << c.b;
    }
}

class TlvUpdHandlerTest : public SdkTest::NetServiceTest {
protected:
    // Each call starts the service anew with the given reply, while the settings stay, which is
    // how the tests play a second launch.
    TlvUpdHandler* Fetch(const std::string& data)
    {
        Reply("/talvek/upd.json", data);
        return Start<TlvUpdHandler>("upd",
                                    R"({"hdlr": "TlvUpdHandler", "url": "/talvek/upd.json", "save": "Upd.Ver"})");
    }
    // The running version is the build's.
    std::string Doc(const std::string& min, const std::string& max, const std::string& url = "https://dl.test/get")
    {
        // The values are pasted in without escaping, so they must not hold quotes or backslashes.
        return R"({"data": {"min_ver": ")" + min + R"(", "max_ver": ")" + max + R"(", "upd_url": ")" + url + R"("}})";
    }
    int called = 0;
    Engine::TestDriver driver;
};

TEST_F(TlvUpdHandlerTest, OptionalNoticeOncePerAnnouncedVersion)
{
    const std::string now = Engine::Device::AppVersion();
    // The lowest allowed version equals the running one, which is therefore not too old, and only
    // the optional notice applies.
    Fetch(Doc(now, "99.0.0"));
    EXPECT_EQ(Requests("/talvek/upd.json?game_id=7&chnl_id=10002"), 1);
    ctrl->CallUpd(Count(called));
    ASSERT_NE(Engine::GameObject::FindActive("NupdForm"), nullptr);
    EXPECT_EQ(called, 0);
    // The version is stored when the notice is shown, before the player has pressed anything.
    EXPECT_EQ(Engine::Settings::GetString("Upd.Ver"), "99.0.0");
    ASSERT_TRUE(driver.Click("NupdForm/Dialog/Update")) << driver.refusal();
    EXPECT_EQ(Opened(), "https://dl.test/get\n");
    // Update opened the page but left the notice standing; only Close completes the call.
    ASSERT_TRUE(driver.Click("NupdForm/Dialog/Close")) << driver.refusal();
    EXPECT_EQ(called, 1);
    Engine::Application::Step(0.016f);
    EXPECT_EQ(Engine::GameObject::FindActive("NupdForm"), nullptr);

    Fetch(Doc(now, "99.0.0"));
    ctrl->CallUpd(Count(called));
    // The stored 99.0.0 matches the announced version, so this call completes at once and the
    // count goes from 1 to 2.
    EXPECT_EQ(called, 2);
    EXPECT_EQ(Engine::GameObject::FindActive("NupdForm"), nullptr);
}

TEST_F(TlvUpdHandlerTest, ForcedDialogOffersOnlyTheDownloadAndNeverCompletes)
{
    Fetch(Doc("99.0.0", "99.0.0"));
    ctrl->CallUpd(Count(called));
    ASSERT_NE(Engine::GameObject::FindActive("FupdForm"), nullptr);
    EXPECT_EQ(Engine::GameObject::FindActive("FupdForm/Dialog/Close"), nullptr);
    ASSERT_TRUE(driver.Click("FupdForm/Dialog/Update")) << driver.refusal();
    EXPECT_EQ(Opened(), "https://dl.test/get\n");
    // Time passes after the click to show that no delayed completion follows and the dialog goes
    // on blocking.
    Engine::Application::Run(10, 0.1f);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(Engine::Quit::Requested());
}

TEST_F(TlvUpdHandlerTest, DocumentsThatOfferNothingShowNothing)
{
    for (const std::string& doc : {Doc("0.0.1", "99.0.0", ""), Doc("99.0.0", "99.0.0", "file:///bin/sh"),
                                   std::string(R"({"data": {"max_ver": "99.0.0", "upd_url": "https://dl.test/get"}})"),
                                   Doc("0.0.1", "99.0"), std::string("{\"data\": 3}"), std::string("<html>")}) {
        SCOPED_TRACE(doc);
        // A version stored by an earlier row would suppress the notice and so hide one that is
        // wrongly offered.
        Engine::Settings::DeleteKey("Upd.Ver");
        called = 0;
        auto* upd = Fetch(doc);
        ctrl->CallUpd(Count(called));
        EXPECT_EQ(called, 1);
        EXPECT_EQ(upd->use_form(), nullptr);
        // The version is stored exactly when the document was accepted, even though no dialog came
        // up.
        EXPECT_EQ(Engine::Settings::HasKey("Upd.Ver"), upd->upd_data().has_value());
    }
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "not an http(s) address"));
}

} // namespace
