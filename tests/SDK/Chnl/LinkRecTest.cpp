/*
 * Tests the link and recommendation lists from the server's reply to the dialog on screen. A test
 * sets the replies, starts the handler that fetches and filters the list, then opens the dialog
 * through the controller and reads its active rows. Icons arrive later, so the test steps the
 * engine until the download or its error shows up. Closing the dialog is what calls the opener's
 * callback.
 */
#include "../NetServiceFixture.h"
#include "Engine/Device.h"
#include "Engine/HostBridgeLinux.h"
#include "Engine/Image.h"
#include "Engine/ImageEncoder.h"
#include "Engine/MemorySprite.h"
#include "Engine/Random.h"
#include "Engine/Sdl/ImageCodec.h"
#include "Engine/TestDriver.h"
#include "Engine/Text.h"
#include "SDK/Chnl/LinkPage.h"
#include "SDK/Chnl/RecForm.h"
#include "SDK/Chnl/RecPage.h"
#include "SDK/Chnl/TlvLinkHandler.h"
#include "SDK/Chnl/TlvRecHandler.h"

namespace {

using Talvek::SDK::RecData;
using Talvek::SDK::RecForm;
using Talvek::SDK::TlvLinkHandler;
using Talvek::SDK::TlvRecHandler;

class LinkRecTest : public SdkTest::NetServiceTest {
protected:
    void SetUp() override
    {
        NetServiceTest::SetUp();
        // Installing returns the codec that was there before; both are kept for teardown.
        encoder = Engine::ImageEncoder::Install(std::make_shared<Engine::Sdl::SdlImageEncoder>());
        decoder = Engine::MemorySprite::InstallDecoder(std::make_shared<Engine::Sdl::SdlImageDecoder>());
    }
    void TearDown() override
    {
        // Put back what was there: a backend started by an earlier test keeps its codecs.
        Engine::MemorySprite::InstallDecoder(std::move(decoder));
        Engine::ImageEncoder::Install(std::move(encoder));
        NetServiceTest::TearDown();
    }
    std::shared_ptr<Engine::IImageEncoder> encoder;
    std::shared_ptr<Engine::IImageDecoder> decoder;
    // A real 16 by 16 picture, so a decoded icon can be recognised by its width.
    static std::string Png()
    {
        const auto bytes = Engine::ImageEncoder::EncodePng(Engine::Texture2D(16, 16));
        return std::string(bytes.begin(), bytes.end());
    }
    static const std::string& Sprite(Engine::GameObject* row)
    {
        return row->Find("Icon")->GetComponent<Engine::Image>()->sprite;
    }
    // The reply is set before the handler starts, because starting it fetches the list.
    TlvLinkHandler* Links(const std::string& doc)
    {
        Reply("/talvek/link.json", doc);
        return Start<TlvLinkHandler>("link", R"({"hdlr": "TlvLinkHandler", "url": "/talvek/link.json"})");
    }
    TlvRecHandler* Recs(const std::string& doc)
    {
        Reply("/talvek/rec.json", doc);
        return Start<TlvRecHandler>("rec", R"({"hdlr": "TlvRecHandler", "url": "/talvek/rec.json"})");
    }
    std::string Icon() { return server.Url() + "/icon.png"; }
    // Builds one valid row. The default code differs from the installed package, so a row is
    // dropped as installed only when a test passes that code.
    std::string Game(const std::string& name, int prio, const std::string& code = "com.example.game")
    {
        return R"({"url": "https://dl.test/)" + name + R"(", "name": ")" + name + R"(", "icon": ")" + Icon() +
               R"(", "code": ")" + code + R"(", "desc": "好玩", "prio": )" + std::to_string(prio) + "}";
    }
    // The active rows of a shown list, in order.
    std::vector<Engine::GameObject*> Rows(const char* form)
    {
        std::vector<Engine::GameObject*> rows;
        Engine::GameObject* list = Engine::GameObject::FindActive(std::string(form) + "/Body/View/Content");
        if (!list) return rows;
        for (int i = 0; i < list->childCount(); ++i)
            if (list->GetChild(i)->activeSelf()) rows.push_back(list->GetChild(i));
        return rows;
    }
    int called = 0;
    Engine::TestDriver driver;
};

TEST_F(LinkRecTest, LinksShowTheirRowsAndCopyTheirKeys)
{
    Reply("/icon.png", Png());
    auto* link = Links(R"({"data": [{"name": "玩家群", "icon": ")" + Icon() + R"(", "key": "123456"},
        "stray", {"name": "no key", "icon": "x"},
        {"name": "论坛", "icon": ")" +
                       Icon() + R"(", "key": 77, "path": "app://forum"}]})");
    // Of four entries the bare string and the one without a key are dropped; the numeric key 77 is
    // turned into text.
    ASSERT_EQ(link->list().size(), 2u);
    EXPECT_EQ(link->list()[1]->key, "77");
    ctrl->CallLink(Count(called));
    const auto rows = Rows("LinkForm");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Find("Name")->GetComponent<Engine::Text>()->text(), "玩家群");
    // The jump button appears only on a row that has a path.
    EXPECT_FALSE(rows[0]->Find("Jump")->activeSelf());
    EXPECT_TRUE(rows[1]->Find("Jump")->activeSelf());
    // The rows are shown before their icons arrive, so the images are waited for here.
    RunUntil([&] { return link->list()[0]->image && link->list()[1]->image; });
    EXPECT_EQ(link->list()[0]->image->width(), 16);
    EXPECT_EQ(Sprite(rows[0]), link->list()[0]->image->name()) << "the row draws the downloaded icon";

    // The clipboard can be read back only through the Linux host, hence the cast.
    const auto* host = dynamic_cast<const Engine::LinuxHost*>(&Engine::HostBridge::Current());
    ASSERT_NE(host, nullptr);
    rows[0]->GetComponent<Talvek::SDK::LinkPage>()->CopyClick();
    EXPECT_EQ(host->ClipboardText(), "123456");
    rows[1]->GetComponent<Talvek::SDK::LinkPage>()->CopyClick();
    EXPECT_EQ(host->ClipboardText(), "77") << "a numeric key is copied as its text";
    ASSERT_TRUE(driver.Click("LinkForm/Body/Close")) << driver.refusal();
    EXPECT_EQ(called, 1);

    // A second opening shows the cached icons without downloading them again.
    const int downloads = Requests("/icon.png");
    // One download per row, although both rows name the same address.
    EXPECT_EQ(downloads, 2);
    ctrl->CallLink(Count(called));
    // A few frames give an unwanted second download time to reach the server before the count is
    // compared.
    Engine::Application::Run(5, 0.05f);
    EXPECT_EQ(Requests("/icon.png"), downloads);
}

TEST_F(LinkRecTest, IconsThatAreNoPictureKeepThePlaceholder)
{
    // A genuine picture one pixel wider than the allowed side, so it is refused for its size and
    // not for its content.
    const std::string wide = [] {
        const auto bytes = Engine::ImageEncoder::EncodePng(Engine::Texture2D(Engine::MemorySprite::MaxSide + 1, 4));
        return std::string(bytes.begin(), bytes.end());
    }();
    // Three ways to fail: a broken picture behind a PNG-like start, a web page, and the picture
    // that is too wide.
    for (const std::string& body : {std::string("\x89PNG fake"), std::string("<html>"), wide}) {
        SCOPED_TRACE(body.size());
        Reply("/icon.png", body);
        auto* link = Links(R"({"data": [{"name": "玩家群", "icon": ")" + Icon() + R"(", "key": "1"}]})");
        ctrl->CallLink(nullptr);
        const auto rows = Rows("LinkForm");
        ASSERT_EQ(rows.size(), 1u);
        // The error is the sign that the download has been handled; checking the row sooner would
        // pass for an icon still on its way.
        RunUntil([&] { return Logged(Engine::LogLevel::Error, "icon is not a picture"); });
        EXPECT_EQ(Sprite(rows[0]), "");
        EXPECT_FALSE(link->list()[0]->image);
        ASSERT_TRUE(driver.Click("LinkForm/Body/Close")) << driver.refusal();
        Engine::Application::Step(0.016f);
        // Without this the next round's wait would end at once on the error of this one.
        logged.clear();
    }
}

TEST_F(LinkRecTest, BadListsOpenAnEmptyDialogThatCloses)
{
    // An object where a list is expected, a document that is itself a list, and text that is not
    // JSON.
    for (const std::string& doc : {std::string(R"({"data": {"name": "x"}})"), std::string("[1]"), std::string("{{{")}) {
        SCOPED_TRACE(doc);
        // Reset so that each round proves its own close calls back exactly once.
        called = 0;
        auto* link = Links(doc);
        EXPECT_TRUE(link->list().empty());
        ctrl->CallLink(Count(called));
        EXPECT_TRUE(Rows("LinkForm").empty());
        ASSERT_TRUE(driver.Click("LinkForm/Body/Close")) << driver.refusal();
        EXPECT_EQ(called, 1);
        Engine::Application::Step(0.016f);
    }
}

TEST_F(LinkRecTest, RecommendationsSkipInstalledHiddenAndUnsafeGames)
{
    // The missing icon must not keep the rows from being shown or used.
    Reply("/icon.png", "", 404);
    // Besides the three rows that are kept, one carries this application's own package code, one
    // has an address that is no web link and one has a priority that is not a number.
    std::string doc = R"({"data": [)" + Game("甲", 5) + "," + Game("乙", 0) + "," +
                      Game("已装", 3, Engine::Device::PackageName()) + "," + Game("丙", 1) +
                      R"(, {"url": "javascript:void", "name": "x", "icon": "i", "code": "c", "desc": "d", "prio": 1},
                      {"url": "https://dl.test/y", "name": "y", "icon": "i", "code": "c", "desc": "d", "prio": "high"}]})";
    auto* rec = Recs(doc);
    ASSERT_EQ(rec->list().size(), 3u); // 甲, 乙 and 丙: the installed game and the bad rows are gone
    ctrl->CallRec(Count(called));
    auto rows = Rows("RecForm");
    ASSERT_EQ(rows.size(), 2u); // priority 0 is not shown
    RunUntil([&] { return Logged(Engine::LogLevel::Error, "Server Data Load Error: 404"); });
    // The wait may also end without the line appearing, so it is checked once more.
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "Server Data Load Error: 404"));
    rows[0]->GetComponent<Talvek::SDK::RecPage>()->DownClick();
    // The order is drawn at random by priority, so the expected address is built from the name the
    // first row really holds.
    const std::string first = rows[0]->GetComponent<Talvek::SDK::RecPage>()->data->name;
    EXPECT_EQ(Opened(), "https://dl.test/" + first + "\n");
    ASSERT_TRUE(driver.Click("RecForm/Body/Close")) << driver.refusal();
    EXPECT_EQ(called, 1);
}

TEST_F(LinkRecTest, LongListsAreCutAndExtraRowsCopyTheTemplate)
{
    std::string doc = R"({"data": [)";
    // 100 valid rows, more than the limit, so the count can only come from cutting.
    for (int i = 0; i < 100; ++i) doc += (i ? "," : "") + Game("g" + std::to_string(i), 1);
    auto* rec = Recs(doc + "]}");
    EXPECT_EQ(rec->list().size(), Talvek::SDK::ReplyTool::MaxRows);
    EXPECT_TRUE(Logged(Engine::LogLevel::Warn, "list cut"));
    ctrl->CallRec(nullptr);
    // All rows that survive the cut are shown, so rows have to be added as the list needs them.
    EXPECT_EQ(Rows("RecForm").size(), Talvek::SDK::ReplyTool::MaxRows);
}

TEST(RecFormTest, RandSortWeighsByPriorityAndDropsTheRest)
{
    auto game = [](const char* name, int prio) {
        auto d = std::make_shared<RecData>();
        d->name = name;
        d->prio = prio;
        return d;
    };
    // Only priorities above 0 take part, so "a" and "c" are left with weights 5 and 1.
    const RecForm::Datas datas = {game("a", 5), game("b", 0), game("c", 1), game("d", -2)};
    // A fixed seed makes the draws repeat from run to run.
    Engine::Random::SetSeed(20);
    int aFirst = 0;
    for (int i = 0; i < 600; ++i) {
        const auto order = RecForm::RandSort(datas);
        ASSERT_EQ(order.size(), 2u);
        aFirst += order[0]->name == "a";
    }
    // 600 draws at 5 in 6 give 500 on average with a spread of about 9, so 40 is wide enough for
    // chance yet far from the 300 of an even draw.
    EXPECT_NEAR(aFirst, 500, 40); // 5 chances in 6
    // These weights add up to 4,000,000,001, beyond a 32-bit signed integer; the sort must still
    // return all three.
    const RecForm::Datas huge = {game("x", 2'000'000'000), game("y", 2'000'000'000), game("z", 1)};
    EXPECT_EQ(RecForm::RandSort(huge).size(), 3u);
}

} // namespace
