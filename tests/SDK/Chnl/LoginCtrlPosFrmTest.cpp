/*
 * Checks how the switch, position, login and forum services turn a server reply, a stored id or a
 * missing host into what ctrl reports. A test plants a reply for a path, starts a handler from its
 * JSON entry under a service name, and then reads ctrl, the log, the recorded requests or the
 * opened addresses. Replies must be planted before Start, because the results are read straight
 * after it. The log and the request list grow over a whole test, so checks that loop or repeat
 * either clear the log or count everything so far.
 */
#include "../NetServiceFixture.h"
#include "Engine/Device.h"
#include "SDK/Chnl/TlvCtrlHandler.h"
#include "SDK/Chnl/TlvFrmHandler.h"
#include "SDK/Chnl/TlvLoginHandler.h"
#include "SDK/Chnl/TlvPosHandler.h"

namespace {

using Engine::LogLevel;
using Talvek::SDK::TlvCtrlHandler;

class LoginCtrlPosFrmTest : public SdkTest::NetServiceTest {};

const char* const CtrlEntry = R"({"hdlr": "TlvCtrlHandler", "url": "/talvek/ctrl.json"})";
const char* const PosEntry = R"({"hdlr": "TlvPosHandler", "url": "/talvek/pos.php"})";

// A reply is taken whole or not at all: a refused one leaves the three switches off and the save
// address empty. The accepted rows come first, so the 1.5 row also shows that the ads switch and
// address of the start before it do not linger.
TEST_F(LoginCtrlPosFrmTest, SwitchDocumentsAndTheirFailures)
{
    struct Case {
        int status;
        std::string body;
        bool pay, ads, shr;
        std::string save;
        const char* logged; // an error or warning line, when the reply is refused
    };
    // The quoted "0" and the empty rank_url still make a complete document, whereas the row below
    // that leaves out shr_flag is refused as incomplete.
    const std::string full = R"("ads_flag": 1, "shr_flag": "0", "save_url": "https://s.test/save", "rank_url": "")";
    // Flags are whole numbers, plain or quoted, that switch on above zero: 2 and "2" allow paying,
    // -1 does not but keeps the rest of the document, and 1.5 gets the whole document refused.
    for (const Case& c : std::vector<Case>{
             {200, R"({"data": {"pay_flag": 2, )" + full + "}}", true, true, false, "https://s.test/save", nullptr},
             {200, R"({"data": {"pay_flag": "2", )" + full + "}}", true, true, false, "https://s.test/save", nullptr},
             {200, R"({"data": {"pay_flag": -1, )" + full + "}}", false, true, false, "https://s.test/save", nullptr},
             {200, R"({"data": {"pay_flag": 1.5, )" + full + "}}", false, false, false, "", "not read"},
             {200, R"({"data": {"pay_flag": 1, "ads_flag": 1, "save_url": "a", "rank_url": "b"}})", false, false, false,
              "", "incomplete"},
             {200, R"({"data": {"pay_flag": {}, )" + full + "}}", false, false, false, "", "incomplete"},
             {200, R"({"data": [1, 2]})", false, false, false, "", "incomplete"},
             {200, "{not json", false, false, false, "", "incomplete"},
             {200, "[]", false, false, false, "", "incomplete"},
             {500, R"({"data": {"pay_flag": 1, )" + full + "}}", false, false, false, "",
              "Server Data Load Fail: HTTP 500"},
             {204, "", false, false, false, "", "Server Data Load Error: 204"},
         }) {
        SCOPED_TRACE(c.body);
        // Several rows expect the same text, so a line left by the row before would satisfy the
        // check below.
        logged.clear();
        Reply("/talvek/ctrl.json", c.body, c.status);
        auto* s = Start<TlvCtrlHandler>("ctrl", CtrlEntry);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(ctrl->CanPay(), c.pay);
        EXPECT_EQ(ctrl->CanAds(), c.ads);
        EXPECT_EQ(ctrl->CanShr(), c.shr);
        EXPECT_EQ(ctrl->SaveUrl(), c.save);
        // The table fixes the text of the line but not its level, so an error or a warning will
        // do. For accepted rows the log is not looked at.
        if (c.logged) {
            EXPECT_TRUE(Logged(LogLevel::Error, c.logged) || Logged(LogLevel::Warn, c.logged));
        }
    }
    // Only the game and channel go along, and only the device's random id ever could.
    for (const auto& r : server.Requests()) EXPECT_EQ(r.target, "/talvek/ctrl.json?game_id=7&chnl_id=10002");
}

TEST_F(LoginCtrlPosFrmTest, SlowOrAbsentServersFailSoftly)
{
    // The limit is shared by the whole process, so it is put back below; otherwise later tests
    // would run with 200 ms.
    const auto saved = Talvek::SDK::NetHandler::Timeout;
    Talvek::SDK::NetHandler::Timeout = std::chrono::milliseconds(200);
    // The document itself is valid and would allow paying. It comes after 2000 ms against a limit
    // of 200, so CanPay can stay false only because the reply was given up.
    replies["/talvek/ctrl.json"] = {
        200, R"({"data": {"pay_flag": 1, "ads_flag": 1, "shr_flag": 1, "save_url": "", "rank_url": ""}})",
        std::chrono::milliseconds(2000)};
    Start<TlvCtrlHandler>("ctrl", CtrlEntry);
    EXPECT_FALSE(ctrl->CanPay());
    EXPECT_TRUE(Logged(LogLevel::Error, "Server Data Load Fail: "));
    Talvek::SDK::NetHandler::Timeout = saved;

    // A host where nothing listens.
    logged.clear();
    Engine::Settings::SetString(Talvek::SDK::NetHandler::ServHostKey, "http://127.0.0.1:1");
    Start<Talvek::SDK::TlvPosHandler>("pos", PosEntry);
    EXPECT_EQ(ctrl->IP(), "");
    // The timeout logged the same text, but the log was emptied since, so this line belongs to the
    // failed connection.
    EXPECT_TRUE(Logged(LogLevel::Error, "Server Data Load Fail: "));
}

TEST_F(LoginCtrlPosFrmTest, PositionReplyChoosesTheCountryOfLaterEntries)
{
    // The locale supplies the country while no position document has been accepted: en_GB gives
    // GB.
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    // The region is absent, so even the address that is present must not be taken over.
    Reply("/talvek/pos.php", R"({"ip": "1.2.3.4", "city": "杭州", "country": "CN"})");
    Start<Talvek::SDK::TlvPosHandler>("pos", PosEntry);
    EXPECT_EQ(ctrl->IP(), "");
    EXPECT_EQ(ctrl->Cnty(), "GB");
    EXPECT_TRUE(Logged(LogLevel::Warn, "position document incomplete"));

    Reply("/talvek/pos.php", R"({"ip": "1.2.3.4", "city": "杭州", "region": "浙江", "country": "CN"})");
    Start<Talvek::SDK::TlvPosHandler>("pos", PosEntry);
    // The variable belongs to the process and would otherwise set the fallback country for later
    // tests.
    unsetenv("LC_ALL");
    EXPECT_EQ(ctrl->IP(), "1.2.3.4");
    EXPECT_EQ(ctrl->City(), "杭州");
    EXPECT_EQ(ctrl->Area(), "浙江");
    EXPECT_EQ(ctrl->Cnty(), "CN");
    // Both starts count, the refused reply as well as the accepted one.
    EXPECT_EQ(Requests("/talvek/pos.php"), 2);
    for (const auto& r : server.Requests()) EXPECT_EQ(r.target, "/talvek/pos.php"); // no query
}

TEST_F(LoginCtrlPosFrmTest, LoginIdentityIsTheStoredRandomIdFixedByTheFirstCall)
{
    auto* login = Start<Talvek::SDK::TlvLoginHandler>("login", R"({"hdlr": "TlvLoginHandler", "save": "Login.Id"})");
    EXPECT_EQ(ctrl->UserID(), ""); // until invoked
    int called = 0;
    ctrl->Call("login", Count(called));
    EXPECT_EQ(called, 1);
    // The three ids share one base: the user id is the bare device id, the open id adds the
    // package name and the union id adds a fixed suffix.
    const std::string id = Engine::Device::UniqueIdentifier();
    EXPECT_EQ(ctrl->UserID(), id);
    EXPECT_EQ(ctrl->OpenID(), id + "_" + Engine::Device::PackageName());
    EXPECT_EQ(ctrl->UnionID(), id + "_Talvek");
    EXPECT_EQ(ctrl->UserName(), "");
    EXPECT_EQ(Engine::Settings::GetString("Login.Id"), id);
    // Changing the stored value and calling again shows that the id comes from the settings once
    // it is there, and not from the device anew.
    Engine::Settings::SetString("Login.Id", "kept-id");
    static_cast<Talvek::SDK::ServHandler*>(login)->Call(nullptr);
    EXPECT_EQ(ctrl->UserID(), "kept-id");
}

TEST_F(LoginCtrlPosFrmTest, ForumOpensItsPageOnTheServiceHost)
{
    Start<Talvek::SDK::TlvFrmHandler>("frm", R"({"hdlr": "TlvFrmHandler", "url": "/talvek/forum.html"})");
    int called = 0;
    ctrl->CallFrm(Count(called));
    EXPECT_EQ(called, 1);
    // The entry holds only a path, which is joined to the service host. The recorder ends each
    // address with a line break, so this also proves a single opening.
    EXPECT_EQ(Opened(), server.Url() + "/talvek/forum.html\n");
}

TEST_F(LoginCtrlPosFrmTest, WithoutAHostEveryServiceCompletesAtOnceAndSendsNothing)
{
    // An empty host and one with a scheme other than http(s) must behave alike.
    for (const char* host : {"", "ftp://127.0.0.1/"}) {
        Engine::Settings::SetString(Talvek::SDK::NetHandler::ServHostKey, host);
        Velmora::Base::Table table = Velmora::Base::ParseJson(R"({"plat": 3, "chnl": 10002, "game": 7})");
        table["ctrl"] = Velmora::Base::ParseJson(CtrlEntry);
        table["pos"] = Velmora::Base::ParseJson(PosEntry);
        table["frm"] = Velmora::Base::ParseJson(R"({"hdlr": "TlvFrmHandler", "url": "/f.html"})");
        ctrl->Init(table);
        int done = 0;
        // Nothing steps the application before the count is read, so the completions must run
        // inside these calls: three from Init and one from CallFrm make 4.
        for (const char* name : {"ctrl", "pos", "frm"}) ctrl->Init(name, Count(done));
        ctrl->CallFrm(Count(done));
        EXPECT_EQ(done, 4) << host;
    }
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(Logged(LogLevel::Error, ""));
    EXPECT_FALSE(opener->Any());
}

} // namespace
