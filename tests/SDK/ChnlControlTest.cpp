/*
 * Checks how the channel registry reads its JSON table, picks and starts the service named in an
 * entry, and answers its getters when that service is missing or of another kind. A test hands a
 * small table to Configure, starts services by name with a counting callback, then looks at the
 * getters or at the journal lines that the fake services write. The locale must be set before a
 * service is started, because the country decides which entry is used.
 */
#include "SDK/ChnlControl.h"

#include <cstdlib>

#include "Engine/Device.h"
#include "SDK/SdkError.h"
#include "ServHandlerFakes.h"

using Talvek::SDK::AdvertCode;
using Velmora::Base::ParseJson;

namespace {

class ChnlControlTest : public SdkTest::SdkTestBase {
protected:
    void SetUp() override
    {
        SdkTestBase::SetUp();
        // A fixed locale region, so the override key is known: "_cn".
        setenv("LC_ALL", "zh_CN.UTF-8", 1);
    }
    void TearDown() override
    {
        // The variable belongs to the whole process, so it is removed here to keep the Chinese
        // region out of later tests.
        unsetenv("LC_ALL");
        SdkTestBase::TearDown();
    }
    void Configure(const char* json) { ctrl->Init(ParseJson(json)); }
};

TEST_F(ChnlControlTest, ReadsIdsAsIntegersFromNumbersOrTexts)
{
    // Three spellings of an integer are accepted: a plain number, a text of digits ("10000" gives
    // 10000) and a number with a zero fraction (7.0 gives 7).
    Configure(R"({"plat": 3, "chnl": "10000", "game": 7.0})");
    EXPECT_EQ(ctrl->Plat(), 3);
    EXPECT_EQ(ctrl->Chnl(), 10000);
    EXPECT_EQ(ctrl->Game(), 7);
    EXPECT_EQ(Talvek::SDK::ChnlControl::Instance, ctrl);
}

TEST_F(ChnlControlTest, MissingOrNonIntegerIdIsAConfigurationError)
{
    // One fault per table: "plat" is missing, "chnl" is a text without digits, "game" has a
    // fraction. The other two ids stay valid, so the throw can only come from the faulty one.
    for (const char* json : {R"({"chnl": 1, "game": 1})", R"({"plat": 1, "chnl": "x", "game": 1})",
                             R"({"plat": 1, "chnl": 1, "game": 1.5})"})
        EXPECT_THROW(Configure(json), Talvek::SDK::SdkError) << json;
}

TEST_F(ChnlControlTest, CountryEntryReplacesThePlainOneAndRegistersUnderThePlainName)
{
    // With the country CN, a start of "upd" looks for "upd_cn" first, so the journal shows "china"
    // and the plain entry is not started.
    Configure(R"({"plat": 1, "chnl": 1, "game": 1,
                  "upd": {"hdlr": "NowServ", "tag": "plain"},
                  "upd_cn": {"hdlr": "NowServ", "tag": "china"}})");
    int done = 0;
    ctrl->Init("upd", Count(done));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(SdkTest::Journal(), std::vector<std::string>{"china.Init"});
    ASSERT_NE(ctrl->Get("upd"), nullptr);
    // The override is stored under the name that was asked for, so CallUpd finds it without
    // knowing the country.
    EXPECT_EQ(ctrl->Get("upd_cn"), nullptr);
    ctrl->CallUpd(Count(done));
    EXPECT_EQ(done, 2);
    EXPECT_EQ(SdkTest::Journal().back(), "china.Call");
}

TEST_F(ChnlControlTest, PositionServiceCountryDrivesLaterOverrides)
{
    Configure(R"({"plat": 1, "chnl": 1, "game": 1,
                  "pos": {"hdlr": "FakePos", "cnty": "JP"},
                  "upd": {"hdlr": "NowServ", "tag": "plain"},
                  "upd_cn": {"hdlr": "NowServ", "tag": "china"},
                  "upd_jp": {"hdlr": "NowServ", "tag": "japan"}})");
    // Until a position service runs, the country comes from the locale. Starting "pos" changes it
    // to JP, so the next start of "upd" takes "upd_jp" although "upd_cn" is also there.
    EXPECT_EQ(ctrl->Cnty(), "CN");
    ctrl->Init("pos", nullptr);
    EXPECT_EQ(ctrl->Cnty(), "JP");
    EXPECT_EQ(ctrl->IP(), "1.2.3.4");
    EXPECT_EQ(ctrl->City(), "杭州");
    ctrl->Init("upd", nullptr);
    EXPECT_EQ(SdkTest::Journal(), std::vector<std::string>{"japan.Init"});
}

TEST_F(ChnlControlTest, AbsentServicesCompleteAtOnceAndGettersFallBack)
{
    Configure(R"({"plat": 1, "chnl": 1, "game": 1,
                  "ghost": {"hdlr": "NoSuchClass"}, "odd": {"hdlr": "NotServ"}})");
    int done = 0;
    // Three ways to be absent: "rec" has no entry, "ghost" names an unknown class, and "odd" names
    // a class that is not a service. Each start still calls back, or a flow waiting for it would
    // hang; CallRec makes the fourth.
    for (const char* name : {"rec", "ghost", "odd"}) ctrl->Init(name, Count(done));
    ctrl->CallRec(Count(done));
    ctrl->CallAgrt(nullptr); // an empty callback is allowed
    EXPECT_EQ(done, 4);
    EXPECT_EQ(ctrl->Get("ghost"), nullptr);
    EXPECT_EQ(ctrl->Get("odd"), nullptr);
    // A class of the layer that is not a service is never attached.
    EXPECT_EQ(sdk->GetComponent<SdkTest::NotServ>(), nullptr);

    EXPECT_EQ(ctrl->Cnty(), "CN");
    EXPECT_EQ(ctrl->IP(), "");
    EXPECT_EQ(ctrl->PrivUrl(), "");
    EXPECT_EQ(ctrl->UserName(), "");
    EXPECT_FALSE(ctrl->CanPay());
    EXPECT_FALSE(ctrl->CanInsert());
    // The word starts non-empty to show that the output is cleared even when no service checks it.
    std::string word = "stale";
    EXPECT_FALSE(ctrl->CheckWord("你好", word));
    EXPECT_EQ(word, "");
    ctrl->AppendStat("start", 1); // nothing happens, nothing fails

    std::vector<AdvertCode> codes;
    EXPECT_FALSE(ctrl->ShowReward([&](AdvertCode c) { codes.push_back(c); }));
    EXPECT_FALSE(ctrl->ShowInsert([&](AdvertCode c) { codes.push_back(c); }));
    EXPECT_EQ(codes, (std::vector<AdvertCode>{AdvertCode::None, AdvertCode::None}));
}

TEST_F(ChnlControlTest, ServiceOfAnotherFamilyCountsAsAbsentForTheGetters)
{
    // The same class stands under both names. Under "login" it is stored but is not of the kind
    // the user getters need, so they give empty texts; under "ctrl" it answers them.
    Configure(R"({"plat": 1, "chnl": 1, "game": 1,
                  "login": {"hdlr": "FakeCtrl", "save_url": "http://s"},
                  "ctrl": {"hdlr": "FakeCtrl", "save_url": "http://save"}})");
    int done = 0;
    ctrl->Init("login", Count(done));
    ctrl->Init("ctrl", Count(done));
    EXPECT_EQ(done, 2);
    EXPECT_NE(ctrl->Get("login"), nullptr);
    EXPECT_EQ(ctrl->UserName(), "");
    EXPECT_EQ(ctrl->UserID(), "");
    EXPECT_TRUE(ctrl->CanPay());
    EXPECT_FALSE(ctrl->CanShr());
    EXPECT_EQ(ctrl->SaveUrl(), "http://save");
    EXPECT_TRUE(Logged(Engine::LogLevel::Norm, "[ChnlControl] --Add serv:ctrl  name:FakeCtrl"));
}

TEST_F(ChnlControlTest, EntryFaultsRaise)
{
    // Unlike an unknown class name, an entry without "hdlr", or one that lacks the "cnty" its
    // service needs, raises instead of completing.
    Configure(R"({"plat": 1, "chnl": 1, "game": 1,
                  "nohdlr": {"tag": "x"}, "noarg": {"hdlr": "FakePos"}})");
    EXPECT_THROW(ctrl->Init("nohdlr", nullptr), Talvek::SDK::SdkError);
    EXPECT_THROW(ctrl->Init("noarg", nullptr), Talvek::SDK::SdkError);
}

TEST_F(ChnlControlTest, CallReplacesAStoredCallbackAndCompletesOnce)
{
    // LaterServ keeps its callback until Back is called. CallFrm replaces the one stored by Init,
    // so the first counter stays 0, and the second Back finds nothing left to call.
    Configure(R"({"plat": 1, "chnl": 1, "game": 1, "frm": {"hdlr": "LaterServ", "tag": "frm"}})");
    int first = 0, second = 0;
    ctrl->Init("frm", Count(first));
    ctrl->CallFrm(Count(second));
    auto* serv = SdkTest::LaterServ::Waiting().back();
    serv->Back();
    serv->Back();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

} // namespace
