/*
 * Checks the ranking screen from request to displayed rows, by running frames of a booted game
 * against a local HTTP server. A test puts a raw JSON reply in the fixture, opens the screen, lets
 * frames run until the exchange is over, then reads labels, active rows and log lines back from
 * the scene. The reply member is shared with the server's handler, so it must be set before the
 * screen asks. The cases cover good lists, replies that must give the failure display, requests
 * dropped by closing or reopening, the longest list, and rendered pictures.
 */
#include "Scripts/RankControl.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Device.h"
#include "Engine/Http.h"
#include "Engine/ScrollRect.h"
#include "Engine/Sdl/Backend.h"
#include "Engine/TestDriver.h"
#include "Engine/Text.h"
#include "GameControlFixture.h"
#include "RenderShot.h"
#include "Scripts/GameConfig.h"
#include "Scripts/GameControl.h"
#include "WordControlServer.h"

namespace {

using namespace std::chrono_literals;
using Reply = WordControlServer::Reply;

constexpr const char* Panel = "Canvas/StagePanel/RankPanel";
constexpr const char* Failure = "暂时无法获取排行榜，请稍后再试";

// The arguments are pasted in as raw JSON, so a text value must bring its own quotes: "\"a\""
// makes a string, while null or 1e300 goes in bare. That is how the tests produce values of the
// wrong type.
std::string Row(const std::string& name, const std::string& prestige, const std::string& score, const std::string& time)
{
    return "{\"name\":" + name + ",\"record1\":" + prestige + ",\"record2\":" + score + ",\"time\":" + time + "}";
}

// Like Row, this inserts its arguments unquoted and unchecked. The rows may be any JSON, so "[1]"
// yields a list holding a row that is not an object.
std::string Ranking(const std::string& code, const std::string& rank, const std::vector<std::string>& rows)
{
    std::string list;
    for (const std::string& row : rows) list += (list.empty() ? "" : ",") + row;
    return "{\"code\":" + code + ",\"rank\":" + rank + ",\"rank_list\":[" + list + "]}";
}

// The ranking screen of a running game in slot 3, on the stage panel as the main scene holds it,
// asking a local peer that answers with the reply the test sets.
class RankControlTest : public ShellTest::ShellSceneTest {
protected:
    void SetUp() override
    {
        ShellSceneTest::SetUp();
        Boot();
        GameControl::Instance->DataManager().SetIdent(3);
        JoinPastGuide("育才中学", true);
        rank = driver.Node(Panel).GetComponent<RankControl>();
        // Half a second lies between the delays the tests use: a reply held for 300ms still
        // arrives in time, one held for 1500ms runs into the time-out.
        rank->RequestTimeout = 0.5f;
        // Some tests overwrite this setting before they call Show, which works because the host is
        // not read before then.
        Engine::Settings::SetString(GameConfig::ServerHostKey, server.Url());
    }
    void TearDown() override
    {
        // No exchange may outlive the test's server.
        RunUntil([] { return Engine::Http::Pending() == 0; });
        ShellSceneTest::TearDown();
    }

    // Tests done before each frame, so a condition that already holds runs no frame at all. The
    // short sleep lets real time pass for the exchange with the server. Reaching the limit is not
    // reported; the caller's own checks have to notice it.
    template <typename F>
    void RunUntil(F done, std::chrono::duration<double> limit = 5s)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < until) {
            driver.StepFrames(1);
            std::this_thread::sleep_for(2ms);
        }
    }
    void RunFor(std::chrono::duration<double> time)
    {
        RunUntil([] { return false; }, time);
    }
    // Opens the screen with this reply waiting and runs frames until the reply has been taken.
    void Open(Reply next)
    {
        reply = std::move(next);
        // The count from before Show tells this request from earlier ones of the same test: a
        // second Open starts at 1 and waits for 2. No pending exchange alone would not prove that
        // the server was asked.
        const std::size_t asked = server.Requests().size();
        rank->Show([this] { ++closed; });
        RunUntil([&] { return server.Requests().size() > asked && Engine::Http::Pending() == 0; });
        driver.StepFrames(1);
    }

    std::string Text(const std::string& node) { return driver.TextOf(std::string(Panel) + "/Body/" + node); }
    bool Shown(const std::string& node) { return driver.IsActive(std::string(Panel) + "/Body/" + node); }
    // The prompt is what tells a failure from a freshly opened screen, which also shows "--" as
    // the rank.
    bool ShowsFailure() { return Text("RankText") == "我的排名：--" && !Shown("View/Content") && Shown("PromptText"); }
    // The active rows, each row's cells joined by "|".
    std::vector<std::string> Rows()
    {
        std::vector<std::string> out;
        Engine::GameObject& list = driver.Node(std::string(Panel) + "/Body/View/Content");
        for (int i = 0; i < list.childCount(); ++i) {
            Engine::GameObject* row = list.GetChild(i);
            // Looks at the row's own flag, not at its parents', so hiding Content as the failure
            // display does is not seen here. Use ShowsFailure for that.
            if (!row->activeSelf()) continue;
            std::string line;
            for (int c = 0; c < row->childCount(); ++c)
                line += (c ? "|" : "") + row->GetChild(c)->GetComponent<Engine::Text>()->text();
            out.push_back(line);
        }
        return out;
    }
    // Counts lines of exactly this level that contain part. A test that wants the lines of one
    // reply must clear logged first.
    int Logged(Engine::LogLevel level, const std::string& part) const
    {
        int n = 0;
        for (const auto& [l, line] : logged)
            if (l == level && line.find(part) != std::string::npos) ++n;
        return n;
    }

    // The time packs a date as year * 10000 + month * 100 + day: 30901 is 3-9-1 and 20121231 is
    // 2012-12-31. The third row has a bare number as its name and a negative score, both shown as
    // they stand.
    const std::vector<std::string> kThree = {
        Row("\"育才中学\"", "0", "1200", "30901"),
        // Numeric texts read as numbers; 899 has not reached the third level.
        Row("\"韦尔莫拉第一实验中学\"", "\"899\"", "\"980\"", "\"20121231\""),
        Row("12345", "5850", "-5", "10101"),
    };
    Reply reply;
    // The handler reads reply when a request comes in, so changing it later leaves a request
    // already taken with its old answer. Declared after reply, the server is destroyed before it.
    WordControlServer server{[this](const WordControlServer::Request&) { return reply; }};
    Engine::TestDriver driver;
    RankControl* rank = nullptr;
    int closed = 0;
};

TEST_F(RankControlTest, RankedListShowsEachSchoolAndTheOwnRank)
{
    // The code is sent as the text "0" here and as a number in other tests; both count as success.
    Open({200, Ranking("\"0\"", "7", kThree)});
    const std::vector<std::string> expected = {
        "1|育才中学|乡镇中学|1200|3-9-1",
        "2|韦尔莫拉第一实验中学|县重点中学|980|2012-12-31",
        "3|12345|百年名校|-5|1-1-1",
    };
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(Text("RankText"), "我的排名：7");
    EXPECT_FALSE(Shown("PromptText"));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    // The "-3" ending the user key is the slot set in SetUp.
    EXPECT_EQ(server.Requests()[0].target,
              "/vost/rank.php?plat_id=3&game_id=1&user_key=" + Engine::Device::UniqueIdentifier() + "-3");
    EXPECT_EQ(GameConfig::UserKey(), Engine::Device::UniqueIdentifier() + "-3");
    EXPECT_EQ(Logged(Engine::LogLevel::Error, "RankControl"), 0);

    ASSERT_TRUE(driver.Click(std::string(Panel) + "/Body/CloseButton"));
    EXPECT_FALSE(driver.IsActive(Panel));
    EXPECT_EQ(closed, 1);
}

// A cell holds 16 characters. A name of 17 keeps its first 15 and ends in "…", making 16 again. A
// line break, tab or other control character inside a name becomes a space.
TEST_F(RankControlTest, ANameIsShownWholeAsFarAsItsCellHoldsIt)
{
    const std::string sixteen = "一二三四五六七八九十一二三四五六";
    Open({200, Ranking("0", "1",
                       {Row("\"" + sixteen + "\"", "0", "1", "1"), Row("\"" + sixteen + "七\"", "0", "1", "1"),
                        Row("\"甲\\n乙\\t丙\\u0001丁\"", "0", "1", "1")})});
    const std::vector<std::string> expected = {
        "1|" + sixteen + "|乡镇中学|1|0-0-1",
        "2|一二三四五六七八九十一二三四五…|乡镇中学|1|0-0-1",
        "3|甲 乙 丙 丁|乡镇中学|1|0-0-1",
    };
    EXPECT_EQ(Rows(), expected);
}

TEST_F(RankControlTest, EmptyListLeavesTheScreenAsItWas)
{
    // First opening: the template's own state stays.
    Open({200, Ranking("0", "5", {})});
    EXPECT_EQ(Text("RankText"), "我的排名：--");
    EXPECT_FALSE(Shown("PromptText"));
    EXPECT_TRUE(Rows().empty());
    // After a ranking, and after a failure, the screen keeps showing it.
    Open({200, Ranking("0", "7", kThree)});
    // A rank that is no number would be an error beside a filled list. With an empty list it is
    // not looked at, which the error count at the end confirms.
    Open({200, Ranking("0", "\"not read\"", {})});
    EXPECT_EQ(Text("RankText"), "我的排名：7");
    EXPECT_EQ(Rows().size(), 3u);
    Open({200, "{\"code\":1}"});
    Open({200, Ranking("0", "2", {})});
    EXPECT_TRUE(ShowsFailure());
    EXPECT_EQ(Logged(Engine::LogLevel::Error, "RankControl"), 0);
}

TEST_F(RankControlTest, EveryBadReplyGivesTheFailureDisplay)
{
    struct Case {
        const char* what;
        Reply reply;
        Engine::LogLevel level;
        const char* logged;
    };
    const std::string good = Ranking("0", "7", kThree);
    // Valid JSON with a long extra member put in front; substr(1) drops the opening brace of the
    // good reply. Its length is thus the one thing that can fail it.
    const std::string padded = "{\"pad\":\"" + std::string(RankControl::MaxReplyBytes, 'x') + "\"," + good.substr(1);
    // Transport failures log at Norm, a non-zero code at Warn, and content that cannot be read at
    // Error. "imeout" matches either case of the first letter. 4294967296 is 2^32, one past the
    // unsigned 32-bit range. 1e300 is a valid double but too large for a score, while 1e999
    // exceeds a double and fails in parsing. Rows are counted from 0 in the log.
    const std::vector<Case> cases = {
        {"status 500", {500, good}, Engine::LogLevel::Norm, "HTTP error 500"},
        {"status 404", {404, good}, Engine::LogLevel::Norm, "HTTP error 404"},
        {"time-out", {200, good, 1500ms}, Engine::LogLevel::Norm, "imeout"},
        {"bad JSON", {200, "{\"code\":0,"}, Engine::LogLevel::Error, "malformed JSON"},
        {"not an object", {200, "[0]"}, Engine::LogLevel::Error, "not an object"},
        {"code 1", {200, Ranking("1", "7", kThree)}, Engine::LogLevel::Warn, "code 1"},
        {"code not a number", {200, Ranking("\"zero\"", "7", kThree)}, Engine::LogLevel::Error, "zero"},
        {"code missing", {200, "{\"rank\":1,\"rank_list\":[]}"}, Engine::LogLevel::Error, "\"code\""},
        {"rank missing", {200, "{\"code\":0,\"rank_list\":[" + kThree[0] + "]}"}, Engine::LogLevel::Error, "\"rank\""},
        {"rank a fraction", {200, Ranking("0", "1.5", kThree)}, Engine::LogLevel::Error, "1.5"},
        {"rank past 32 bits", {200, Ranking("0", "4294967296", kThree)}, Engine::LogLevel::Error, "4294967296"},
        {"rank_list missing", {200, "{\"code\":0,\"rank\":1}"}, Engine::LogLevel::Error, "\"rank_list\""},
        {"rank_list an object",
         {200, "{\"code\":0,\"rank\":1,\"rank_list\":{}}"},
         Engine::LogLevel::Error,
         "not an array"},
        {"row not an object", {200, Ranking("0", "7", {kThree[0], "[1]"})}, Engine::LogLevel::Error, "row 1 is not"},
        {"row without score",
         {200, Ranking("0", "7", {"{\"name\":\"a\",\"record1\":0,\"time\":1}"})},
         Engine::LogLevel::Error,
         "\"record2\""},
        {"row name null",
         {200, Ranking("0", "7", {Row("null", "0", "1", "1")})},
         Engine::LogLevel::Error,
         "RankControl"},
        {"huge score",
         {200, Ranking("0", "7", {Row("\"a\"", "0", "1e300", "1")})},
         Engine::LogLevel::Error,
         "RankControl"},
        {"huge exponent",
         {200, Ranking("0", "7", {Row("\"a\"", "0", "1e999", "1")})},
         Engine::LogLevel::Error,
         "malformed JSON"},
        {"prestige below every level",
         {200, Ranking("0", "7", {kThree[0], Row("\"a\"", "-1", "1", "1")})},
         Engine::LogLevel::Error,
         "below every school level"},
        {"reply too long", {200, padded}, Engine::LogLevel::Norm, "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A good ranking comes first, so each bad reply has to replace rows and a rank that are
        // really on screen.
        Open({200, good});
        ASSERT_EQ(Rows().size(), 3u);
        logged.clear();
        Open(c.reply);
        EXPECT_TRUE(ShowsFailure());
        EXPECT_EQ(Text("PromptText"), Failure);
        EXPECT_EQ(Logged(c.level, c.logged), 1);
    }
}

TEST_F(RankControlTest, UnreachableServerGivesTheFailureDisplay)
{
    Engine::Settings::SetString(GameConfig::ServerHostKey, "http://127.0.0.1:1");
    rank->Show(nullptr);
    // Open would not do here: it waits for the test's server to be asked, which never happens, and
    // would use up its whole limit.
    RunUntil([] { return Engine::Http::Pending() == 0; });
    driver.StepFrames(1);
    EXPECT_TRUE(ShowsFailure());
}

// The longest list a reply within the bound carries, 1,488 rows of the fewest bytes a row takes,
// is shown whole and in order; a bad row anywhere fails it.
TEST_F(RankControlTest, EveryRowOfTheLongestReplyIsShownInOrderAndABadRowAnywhereFailsIt)
{
    // Such a row is 43 bytes plus a comma, and the text around the list 34. So 1,489 rows make
    // 65,549 bytes and 1,488 make 65,505; the bound has to lie between them for this test to hold.
    std::vector<std::string> rows(1489, Row("1", "0", "0", "0"));
    ASSERT_GT(Ranking("0", "1", rows).size(), RankControl::MaxReplyBytes);
    rows.pop_back();
    // As long as the row it replaces, so the size stays the same. Index 700 must appear as place
    // 701, which shows that the order is kept.
    rows[700] = Row("2", "0", "1", "0");
    Open({200, Ranking("0", "1", rows)});
    const std::vector<std::string> shown = Rows();
    ASSERT_EQ(shown.size(), 1488u);
    EXPECT_EQ(shown[699], "700|1|乡镇中学|0|0-0-0");
    EXPECT_EQ(shown[700], "701|2|乡镇中学|1|0-0-0");
    EXPECT_EQ(shown.back(), "1488|1|乡镇中学|0|0-0-0");

    // Shorter than the row it replaces, so the reply stays within the bound and fails for its last
    // row, not for its length.
    rows.back() = "\"bad\"";
    Open({200, Ranking("0", "1", rows)});
    EXPECT_TRUE(ShowsFailure());
}

TEST_F(RankControlTest, WithoutAServerHostTheFailureShowsAtOnceAndNothingIsSent)
{
    Engine::Settings::SetString(GameConfig::ServerHostKey, "");
    rank->Show(nullptr);
    // Checked before a single frame runs: the failure has to be there when Show returns.
    EXPECT_TRUE(ShowsFailure());
    RunFor(300ms);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(RankControlTest, ClosingBeforeTheReplyDropsIt)
{
    reply = {200, Ranking("0", "7", kThree), 300ms};
    rank->Show([this] { ++closed; });
    // Closing waits until the server has the request, so the reply is truly under way when the
    // screen goes.
    RunUntil([&] { return !server.Requests().empty(); });
    ASSERT_TRUE(driver.Click(std::string(Panel) + "/Body/CloseButton"));
    EXPECT_EQ(closed, 1);
    RunFor(600ms);
    EXPECT_EQ(Engine::Http::Pending(), 0u);
    EXPECT_EQ(Text("RankText"), "我的排名：--");
    EXPECT_TRUE(Rows().empty());
    EXPECT_FALSE(Shown("PromptText"));
}

TEST_F(RankControlTest, OpeningAgainDropsTheEarlierRequest)
{
    reply = {200, Ranking("0", "7", kThree), 300ms};
    rank->Show(nullptr);
    RunUntil([&] { return !server.Requests().empty(); });
    // The first request was already answered with the delayed good ranking, so this reply goes to
    // the second one. Were the first not dropped, its rank 7 would replace the failure during the
    // wait below.
    Open({200, "{\"code\":1}"});
    RunFor(600ms);
    EXPECT_EQ(server.Requests().size(), 2u);
    EXPECT_TRUE(ShowsFailure());
}

TEST_F(RankControlTest, RankingAndFailureDraw)
{
    Engine::Sdl::Backend::Start({.audio = false});
    std::vector<std::string> rows = kThree;
    // The longest name shown, on the two lines of its cell.
    rows.push_back(Row("\"韦尔莫拉第一实验高中韦尔莫拉第一实验高中\"", "1900", "950", "50612"));
    // Adds 第2中学 to 第9中学, with prestige falling from 3400 to 600 and score from 900 to 550, for
    // twelve rows in all.
    for (int i = 0; i < 8; ++i)
        rows.push_back(Row("\"第" + std::to_string(i + 2) + "中学\"", std::to_string(3400 - i * 400),
                           std::to_string(900 - i * 50), "50612"));
    Open({200, Ranking("0", "12", rows)});
    RenderShot::Shoot("rank", "RankList", {"StagePanel/RankPanel"});
    // The longest list of rows of a realistic size, scrolled to its middle.
    std::vector<std::string> many;
    // Stops with the first row that takes the reply over the bound; removing that row leaves the
    // longest list that is still accepted. Scores fall by one a row from 20000, so neighbouring
    // rows differ in the picture.
    while (Ranking("0", "12", many).size() <= RankControl::MaxReplyBytes)
        many.push_back(Row("\"育才第一实验中学\"", "5850", std::to_string(20000 - many.size()), "20121231"));
    many.pop_back();
    Open({200, Ranking("0", "12", many)});
    ASSERT_EQ(Rows().size(), many.size());
    // Halfway down, most labels lie outside the view. Shoot skips labels clipped away and demands
    // ink from those still visible.
    driver.Node(std::string(Panel) + "/Body/View")
        .GetComponent<Engine::ScrollRect>()
        ->SetVerticalNormalizedPosition(0.5f);
    RenderShot::Shoot("rank", "RankLongList", {"StagePanel/RankPanel"});
    Open({500, ""});
    RenderShot::Shoot("rank", "RankFailure", {"StagePanel/RankPanel"});
}

} // namespace
