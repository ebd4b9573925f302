/*
 * Checks how a word list wrapped in a small text document is read, and how the service finds
 * listed words in a text. The payload is cut out between two markers, decoded from Base64 and
 * split at the bars. The first tests call these functions directly, the next ones feed Parse from
 * a private resource folder, and the last ones fetch replies from the test server. One rule runs
 * through them: a reply that arrives replaces the main list, even with nothing when it cannot be
 * read, while a failed fetch leaves the shipped words.
 */
#include "SDK/Chnl/TlvPbzHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../../Scripts/OwnDataDirectory.h"
#include "../../Scripts/WordControlDocuments.h"
#include "../NetServiceFixture.h"
#include "Engine/Application.h"
#include "Engine/Files.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Engine/Settings.h"
#include "SDK/Chnl/WordDocument.h"
#include "Scripts/Base/Base64.h"

namespace {

using Talvek::SDK::TlvPbzHandler;
namespace Doc = Talvek::SDK::WordDocument;

// Base64 keeps bars, quotes and Chinese characters from needing JSON escapes, and the text is
// written without blanks because the markers are matched literally. Document("ab") gives
// {"data":"YWI="}.
std::string Document(const std::string& words) { return "{\"data\":\"" + Velmora::Base::EncodeBase64(words) + "\"}"; }

TEST(WordDocumentTest, PayloadNeedsBothMarkersInOrder)
{
    struct Case {
        std::string doc;
        std::optional<std::string> payload;
    };
    // The payload lies between data":" and the first "} of the text, which must not start before
    // the opening marker has ended. In {"data":"} the two share a quote, so there is no payload,
    // while {"data":""} has an empty one. An escaped slash is turned back into a plain one.
    for (const Case& c : std::vector<Case>{
             {"{\"data\":\"YWI=\"}", "YWI="},
             {"noise data\":\"a\\/b\"} more \"}", "a/b"},
             {"\"}{\"data\":\"YWI=", std::nullopt},
             {"{\"data\":\"YWI=", std::nullopt},
             {"{\"data\":\"}", std::nullopt},
             {"{\"data\":\"\"}", ""},
             {"YWI=\"}", std::nullopt},
         }) {
        SCOPED_TRACE(c.doc);
        EXPECT_EQ(Doc::Payload(c.doc), c.payload);
    }
}

TEST(WordDocumentTest, WordsDropEmptyPieces)
{
    EXPECT_EQ(Doc::Words(Velmora::Base::EncodeBase64("ab||cd")), (std::vector<std::string>{"ab", "cd"}));
    // Pieces without characters are dropped at the end as well as in the middle, so "A||B|" gives
    // two words and not four.
    EXPECT_EQ(Doc::Words(Velmora::Base::EncodeBase64("A||B|")), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(Doc::Words(Velmora::Base::EncodeBase64("坏词|x")), (std::vector<std::string>{"坏词", "x"}));
    EXPECT_TRUE(Doc::Words("").empty());
    // A star is outside the Base64 alphabet, and three characters do not fill a group of four.
    // Both must throw, so that a damaged list is not mistaken for an empty one.
    EXPECT_THROW(Doc::Words("a*b="), std::invalid_argument);
    EXPECT_THROW(Doc::Words("abc"), std::invalid_argument);
}

// Only standard Base64 is a list: a lenient decoder reads "====" or blanks as an empty one.
TEST(WordDocumentTest, TheListMustBeStrictBase64)
{
    // The rows end in no, one and two padding signs, for three, two and one bytes. QR== holds the
    // values 16 and 17, in bits 010000 010001: the first eight bits are 0x41, the letter A, and
    // the remaining 0001 is ignored.
    for (const auto& [list, words] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"QUJD", {"ABC"}},
             {"QUI=", {"AB"}},
             {"QQ==", {"A"}},
             {"QR==", {"A"}}, // bits past the last byte are not looked at
             {"", {}},
         }) {
        SCOPED_TRACE(list);
        EXPECT_EQ(Doc::DocumentWords(WordDocs::Document(list)), words);
    }
    for (const std::string& list : WordDocs::NotBase64) {
        SCOPED_TRACE(list);
        EXPECT_THROW(Doc::DocumentWords(WordDocs::Document(list)), std::invalid_argument);
    }
}

class TlvPbzHandlerTest : public ::testing::Test {
protected:
    OwnDataDirectory data_dir;

    void SetUp() override
    {
        // The resource root is shared by the process, so it is remembered here and put back in
        // TearDown.
        shipped = Engine::Resources::Root();
        Engine::Application::Reset();
        Engine::Settings::Open(Engine::Files::DataDirectory() / "TlvPbzHandlerTest.db");
        Engine::Settings::DeleteAll();
        root = Engine::Files::DataDirectory() / "pbz-res";
        // The folder is emptied first, so that a list written by another test cannot be picked up.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        Engine::Resources::SetRoot(root);
    }
    void TearDown() override
    {
        Engine::Application::Reset();
        Engine::Resources::SetRoot(shipped);
        Engine::SetLogSink({});
    }
    // The temporary stream closes at the end of the statement, so the file is complete when Start
    // reads it. Call it before Start.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }
    // The entry has an address, but SetUp cleared the settings and with them the host, so the
    // handler starts with the words from the folder.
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
    // The extra list is plain text with one word a line: the carriage return is cut off and the
    // blank line skipped, which leaves two words.
    Write("extra.txt", "丙\r\n\n甲乙\n");
    TlvPbzHandler& pbz = Start();
    // No service host: the fetch fails softly and the service completes with the shipped words.
    EXPECT_EQ(completed, 1);
    // Starting from a leftover value shows that the word is overwritten on a hit and emptied on a
    // miss.
    std::string word = "stale";
    EXPECT_TRUE(pbz.CheckWord("甲在乙前", word));
    // The order of the list decides, not the position in the text: 甲 stands first in the text, but
    // 乙 is first in the list.
    EXPECT_EQ(word, "乙");
    EXPECT_TRUE(pbz.CheckWord("只有丙", word));
    // This word is only in the extra list, so that list is searched too when the main one has no
    // match.
    EXPECT_EQ(word, "丙");
    EXPECT_FALSE(pbz.CheckWord("无", word));
    EXPECT_EQ(word, "");
    EXPECT_EQ(pbz.extra_datas().Words(), (std::vector<std::string>{"丙", "甲乙"}));
}

TEST_F(TlvPbzHandlerTest, AnyTextHoldingTheMarkersReplacesTheMainList)
{
    Write("words.json", Document("甲"));
    TlvPbzHandler& pbz = Start();
    // The list has an empty piece and a repeated word; what remains is 乙 and 丁, in the order they
    // first appear.
    const std::string list = Velmora::Base::EncodeBase64("乙||丁|乙");
    // "丿" is 5Li/ in Base64: its slash may come escaped, as JSON writes it.
    for (const auto& [doc, words] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {Document("ab||cd"), {"ab", "cd"}},
             {"{\"data\":\"5Li\\/\"}", {"丿"}},
             {"noise data\":\"" + list + "\"} more \"}", {"乙", "丁"}},
             {"back({\"code\":0,\"data\":\"" + list + "\"});", {"乙", "丁"}},
             {"{\"result\":{\"data\":\"" + list + "\"}}", {"乙", "丁"}},
             {Document("") + "\n<!-- cached -->", {}},
         }) {
        SCOPED_TRACE(doc);
        // Each row starts again from a known list. Three rows expect the same words, so without
        // this a Parse that did nothing could pass.
        pbz.Parse(Document("甲"));
        pbz.Parse(doc);
        EXPECT_EQ(pbz.exist_datas().Words(), words);
    }
}

TEST_F(TlvPbzHandlerTest, ATextWithoutAListEmptiesTheMainList)
{
    Write("words.json", Document("甲"));
    TlvPbzHandler& pbz = Start();
    std::string logged;
    Engine::SetLogSink([&logged](Engine::LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
    // The first text does hold a complete list further on, but its first closing marker stands
    // before the opening one, and that is enough to refuse it.
    for (const std::string& unreadable : {
             "\"}{\"data\":\"" + Velmora::Base::EncodeBase64("乙") + "\"}", // the closing marker first
             std::string("<html>502 Bad Gateway</html>"),
             "{ \"data\" : \"" + Velmora::Base::EncodeBase64("乙") + "\" }", // blanks: no opening marker
             std::string("{\"data\":\"}"),                                   // the markers overlap
             std::string("{\"data\":\"@@@@\"}"),                             // not Base64
         }) {
        SCOPED_TRACE(unreadable);
        // With one word put in first, a count of zero can only come from the unreadable text.
        pbz.Parse(Document("甲"));
        logged.clear();
        pbz.Parse(unreadable);
        EXPECT_EQ(pbz.exist_datas().Count(), 0u);
        EXPECT_NE(logged.find("word list not read"), std::string::npos);
    }
}

} // namespace

namespace {

class PbzFetchTest : public SdkTest::NetServiceTest {
protected:
    // Serves body (with status) at the service's address, starts the service and gives its main list.
    std::vector<std::string> Fetched(std::string body, int status = 200)
    {
        Reply("/qudao/kuaibao/words.json", std::move(body), status);
        return Start<TlvPbzHandler>("pbz", R"({"hdlr": "TlvPbzHandler", "url": "/qudao/kuaibao/words.json"})")
            ->exist_datas()
            .Words();
    }
    // Read from the resources when the fixture is built, so the expectations do not depend on
    // which words are shipped.
    const std::vector<std::string> shipped = Doc::DocumentWords(*Engine::Resources::LoadText("words"));
};

TEST_F(PbzFetchTest, AnAnswerReplacesTheShippedListAndAFailureKeepsIt)
{
    // With an empty shipped list, the failed fetch would look the same as a list that had been
    // emptied.
    ASSERT_FALSE(shipped.empty());
    struct Case {
        std::string body;
        int status;
        std::vector<std::string> words;
    };
    // The status counts before the content: a readable list sent with 500 is ignored, while an
    // unreadable text sent with 200 leaves no words.
    for (const Case& c : std::vector<Case>{
             {Document("乙|丁"), 200, {"乙", "丁"}},
             {"[\"x\"]", 200, {}},
             {"\"}{\"data\":\"" + Velmora::Base::EncodeBase64("乙") + "\"}", 200, {}},
             {Document("乙"), 500, shipped},
         }) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(Fetched(c.body, c.status), c.words);
    }
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "word list not read"));
}

// The reply bound is a mebibyte: a reply that fills it is read, one byte more fails the fetch.
TEST_F(PbzFetchTest, AReplyAtTheBoundIsReadAndOneByteMoreFails)
{
    // 1024 times 1024 is 1048576, the largest size still read; 1048577 is the first one refused.
    for (const auto& [size, taken] : {std::pair<std::size_t, bool>{1048576, true}, {1048577, false}}) {
        SCOPED_TRACE(size);
        std::string doc = WordDocs::SizedDocument(size, "甲");
        // The bound is exact to a byte, so the size is confirmed first, and it has to be done
        // before the text is moved away below.
        ASSERT_EQ(doc.size(), size);
        const std::vector<std::string> words = Fetched(std::move(doc));
        // Compared whole, a list of the filler would print a mebibyte.
        if (!taken) {
            EXPECT_TRUE(words == shipped);
            continue;
        }
        // The document holds the given word and one long filler word, so a reply that was cut
        // short would not give this result.
        ASSERT_EQ(words.size(), 2u);
        EXPECT_EQ(words.front(), "甲");
    }
}

} // namespace
