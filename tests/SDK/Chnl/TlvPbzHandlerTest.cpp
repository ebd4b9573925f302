#include "SDK/Chnl/TlvPbzHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../../Scripts/OwnDataDirectory.h"
#include "../NetServiceFixture.h"
#include "Engine/Application.h"
#include "Engine/Files.h"
#include "Engine/GameObject.h"
#include "Engine/Resources.h"
#include "Engine/Settings.h"
#include "SDK/Chnl/WordDocument.h"

namespace {

using Talvek::SDK::TlvPbzHandler;
namespace Doc = Talvek::SDK::WordDocument;

std::string Document(const std::string& words) { return "{\"data\":\"" + Doc::Encode(words) + "\"}"; }

TEST(WordDocumentTest, PayloadNeedsBothMarkersInOrder)
{
    struct Case {
        std::string doc;
        std::optional<std::string> payload;
    };
    for (const Case& c : std::vector<Case>{
             {"{\"data\":\"YWI=\"}", "YWI="},
             {"noise data\":\"a\\/b\"} more \"}", "a/b"},
             {"\"}{\"data\":\"YWI=", std::nullopt},
             {"{\"data\":\"YWI=", std::nullopt},
             {"YWI=\"}", std::nullopt},
         }) {
        SCOPED_TRACE(c.doc);
        EXPECT_EQ(Doc::Payload(c.doc), c.payload);
    }
}

TEST(WordDocumentTest, WordsDropEmptyPieces)
{
    EXPECT_EQ(Doc::Words(Doc::Encode("ab||cd")), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(Doc::Words(Doc::Encode("A||B|")), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Doc::Words(Doc::Encode("坏词|x")), (std::vector<std::string>{"坏词", "x"}));
    EXPECT_TRUE(Doc::Words("").empty());
    EXPECT_THROW(Doc::Words("a*b="), std::invalid_argument);
    EXPECT_THROW(Doc::Words("abc"), std::invalid_argument);
}

class TlvPbzHandlerTest : public ::testing::Test {
protected:
    OwnDataDirectory data_dir;

    void SetUp() override
    {
        shipped = Engine::Resources::Root();
        Engine::Application::Reset();
        Engine::Settings::Open(Engine::Files::DataDirectory() / "TlvPbzHandlerTest.db");
        Engine::Settings::DeleteAll();
        root = Engine::Files::DataDirectory() / "pbz-res";
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        Engine::Resources::SetRoot(root);
    }
    void TearDown() override
    {
        Engine::Application::Reset();
        Engine::Resources::SetRoot(shipped);
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }
    TlvPbzHandler& Start()
    {
        auto* pbz = Engine::GameObject::Create("SDK")->AddComponent<TlvPbzHandler>();
        Velmora::Base::Table args = {{"hdlr", "TlvPbzHandler"}, {"url", "/qudao/kuaibao/words.json"}};
        static_cast<Talvek::SDK::ServHandler*>(pbz)->Init(nullptr, args, [this] { ++completed; });
        return *pbz;
    }

    std::filesystem::path shipped;
    std::filesystem::path root;
    int completed = 0;
};

TEST_F(TlvPbzHandlerTest, MainListOrderThenExtraList)
{
    Write("words.json", Document("乙|甲"));
    Write("extra.txt", "丙\r\n\n甲乙\n");
    TlvPbzHandler& pbz = Start();
    // No service host: the fetch fails softly and the service completes with the shipped words.
    EXPECT_EQ(completed, 1);
    std::string word = "stale";
    EXPECT_TRUE(pbz.CheckWord("甲在乙前", word));
    EXPECT_EQ(word, "乙");
    EXPECT_TRUE(pbz.CheckWord("只有丙", word));
    EXPECT_EQ(word, "丙");
    EXPECT_FALSE(pbz.CheckWord("无", word));
    EXPECT_EQ(word, "");
    EXPECT_EQ(pbz.extra_datas().Words(), (std::vector<std::string>{"丙", "甲乙"}));
}

TEST_F(TlvPbzHandlerTest, OnlyAReadableDocumentReplacesTheMainList)
{
    Write("words.json", Document("甲"));
    TlvPbzHandler& pbz = Start();
    const auto main = [&pbz] { return pbz.exist_datas().Words(); };
    pbz.Parse(Document("乙|乙|丁"));
    EXPECT_EQ(main(), (std::vector<std::string>{"乙", "丁"}));
    // Any JSON layout: blanks around the colon, the slash of the Base64 text escaped.
    pbz.Parse("{ \"data\" : \"" + Doc::Encode("丿") + "\" }");
    EXPECT_EQ(main(), (std::vector<std::string>{"丿"}));
    pbz.Parse("{\"data\":\"5Li\\/\"}");
    EXPECT_EQ(main(), (std::vector<std::string>{"丿"}));
    for (const std::string& unreadable : {
             "\"}{\"data\":\"" + Doc::Encode("甲") + "\"}", // the markers, but no JSON
             std::string("{\"data\":\"@@@@\"}"),            // not Base64
             std::string("{\"data\":[\"5Li/\"]}"),          // another shape
             std::string("[\"5Li/\"]"),
             std::string("{\"list\":\"5Li/\"}"),
         }) {
        SCOPED_TRACE(unreadable);
        pbz.Parse(unreadable);
        EXPECT_EQ(main(), (std::vector<std::string>{"丿"}));
    }
}

} // namespace

namespace {

class PbzFetchTest : public SdkTest::NetServiceTest {};

TEST_F(PbzFetchTest, TheServiceCompletesWithTheFetchedListOrTheShippedOne)
{
    const char* const entry = R"({"hdlr": "TlvPbzHandler", "url": "/qudao/kuaibao/words.json"})";
    const std::vector<std::string> shipped = Doc::JsonWords(*Engine::Resources::LoadText("words"));
    ASSERT_FALSE(shipped.empty());
    Reply("/qudao/kuaibao/words.json", "{\"data\": \"" + Doc::Encode("乙|丁") + "\"}");
    EXPECT_EQ(Start<TlvPbzHandler>("pbz", entry)->exist_datas().Words(), (std::vector<std::string>{"乙", "丁"}));
    Reply("/qudao/kuaibao/words.json", "[\"x\"]");
    EXPECT_EQ(Start<TlvPbzHandler>("pbz", entry)->exist_datas().Words(), shipped);
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "word list not read"));
}

} // namespace
