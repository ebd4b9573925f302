/*
 * Tests a name filter that takes its words from a shipped list, a dated cache file and a download,
 * and that can ask a remote service about a name. At start the filter reads the cache and, if it
 * is stale or unreadable, fetches a new list from the configured host. AsyncCheck reports a code
 * and a flag telling whether the service decided; without a usable answer the local words decide.
 * A local HTTP server plays both hosts, and its replies reach the filter while the test runs
 * frames. Settings, cache and resource root must therefore be in place before Make creates the
 * filter.
 */
#include "Scripts/WordControl.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Code/Tool/SecretTool.h"
#include "Engine/Application.h"
#include "Engine/Files.h"
#include "Engine/GameObject.h"
#include "Engine/Http.h"
#include "Engine/Log.h"
#include "Engine/Resources.h"
#include "Engine/Settings.h"
#include "OwnDataDirectory.h"
#include "RootGuard.h"
#include "Scripts/Base/Base64.h"
#include "WordControlDocuments.h"
#include "WordControlServer.h"

namespace {

// Encrypts the list text in Word.txt. The tests both write and read the cache with it, so it has
// to match the key the filter uses.
constexpr const char* CacheKey = "hzqmvtrkdlwpxnbsyacfogeujiqmrtnv";
// Used here only to check that it does not turn up in the log.
constexpr const char* CheckKey = "T7kq2VwM9xLr4NbZ8cPd3HsY6fGj1aQe";

// Words are joined by "|" and then encoded as Base64, the same form in a downloaded document and
// inside the cache.
std::string ListText(const std::string& words) { return Velmora::Base::EncodeBase64(words); }

// Gives a test fresh settings, no cached list and a log it can search. The shipped words stay
// available unless the test switches the resource root to the empty folder.
class WordControlTest : public ::testing::Test {
protected:
    // The shipped list, until a test takes an empty root.
    RootGuard root_guard{ShippedResources()};
    OwnDataDirectory data_dir;

    void SetUp() override
    {
        Engine::Application::Reset();
        Engine::Settings::Open(Engine::Files::DataDirectory() / "WordControlTest.db");
        // Hosts, keys and cached words left by an earlier test would change where the filter gets
        // its list, so both stores are cleared before a filter exists.
        Engine::Settings::DeleteAll();
        Engine::Files::Delete("Word.txt");
        empty = Engine::Files::DataDirectory() / "word-res-empty";
        std::filesystem::create_directories(empty);
        // The sink writes into a member of this fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        Engine::SetLogSink([this](Engine::LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });
    }
    void TearDown() override
    {
        // Reset comes first, so that lines logged while the application is taken down still reach
        // a live string.
        Engine::Application::Reset();
        Engine::SetLogSink({});
    }

    WordControl& Make()
    {
        auto* words = Engine::GameObject::Create("Words")->AddComponent<WordControl>();
        // One frame lets the new component start, so its local words are loaded when the caller
        // looks at them. A download needs further frames.
        Engine::Application::Step(1.0f / 30);
        return *words;
    }
    // Runs frames until done() or the real-time limit.
    template <typename F>
    void RunUntil(F done, double seconds = 5.0)
    {
        // The limit is wall-clock time because the server answers from its own threads, however
        // many frames run. Reaching the limit is not reported: callers must check afterwards what
        // they waited for.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            Engine::Application::Step(1.0f / 30);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    static void WriteCache(std::time_t when, const std::string& words)
    {
        // The file holds the date in clear, one blank, then the encrypted Base64 text. The filter
        // can judge the age from the first part alone.
        Engine::Files::Write("Word.txt", WordControl::DateText(when) + " " +
                                             SecretTool::RijndaelEncrypt(ListText(words), CacheKey));
    }

    // A resource root without a shipped list, so that the words found can come only from the cache
    // or the server.
    std::filesystem::path empty;
    std::string logged;
};

TEST_F(WordControlTest, ShippedListScreensBySubstring)
{
    WordControl& words = Make();
    ASSERT_GT(words.WordSet().Count(), 5u);
    EXPECT_TRUE(words.CheckWord("毒品"));
    EXPECT_TRUE(words.CheckWord("卖毒品的学校"));
    // A blank inside the name breaks the match, as the local test does not skip it.
    EXPECT_FALSE(words.CheckWord("毒 品"));
    EXPECT_FALSE(words.CheckWord("青山"));
}

TEST_F(WordControlTest, NothingAnywhereLetsEveryNamePass)
{
    Engine::Resources::SetRoot(empty);
    WordControl& words = Make();
    EXPECT_EQ(words.WordSet().Count(), 0u);
    std::optional<std::pair<WordErcode, bool>> got;
    words.AsyncCheck(
        "任何",
        [&](WordErcode c, bool web) {
            got = {c, web};
        },
        true, 1);
    // No frame has run since the call, so the callback must have been called inside AsyncCheck.
    ASSERT_TRUE(got);
    EXPECT_EQ(got->first, WordErcode::Success);
    EXPECT_FALSE(got->second);
}

TEST_F(WordControlTest, CacheAgeDecidesTheDownload)
{
    Engine::Resources::SetRoot(empty);
    // "/" in the Base64 text comes escaped, as JSON writes it.
    const std::string fresh = ListText("\xef\xbf\xbf\xef\xbf\xbf|新词");
    // The two leading U+FFFF characters encode to "77+/77+/", so the text is sure to contain
    // slashes to escape.
    ASSERT_NE(fresh.find('/'), std::string::npos);
    std::string escaped;
    for (char c : fresh) escaped += c == '/' ? std::string("\\/") : std::string(1, c);
    WordControlServer server([&](const WordControlServer::Request&) {
        return WordControlServer::Reply{200, "{\"data\":\"" + escaped + "\"}"};
    });
    Engine::Settings::SetString(WordControl::ListHostSetting, server.Url());
    // Four days is still fresh and five is stale, which pins the limit from both sides.
    for (const int days : {4, 5}) {
        SCOPED_TRACE(days);
        Engine::Application::Reset();
        // The cache keeps only the date, so its age counts from that day's midnight: written at
        // this time of day `days` days ago, whatever the hour now.
        WriteCache(std::time(nullptr) - days * 86400, "旧词");
        WordControl& words = Make();
        const std::size_t before = server.Requests().size();
        // On the fresh pass the new word never arrives and the wait runs out, hence the short
        // limit. The stale pass ends as soon as the download is in.
        RunUntil([&] { return words.CheckWord("新词"); }, days == 4 ? 0.3 : 5.0);
        // Holds on the stale pass too: the downloaded words join those read from the old cache
        // instead of replacing them in memory.
        EXPECT_TRUE(words.CheckWord("旧词"));
        if (days == 4) {
            EXPECT_EQ(server.Requests().size(), before);
            continue;
        }
        ASSERT_EQ(server.Requests().size(), before + 1);
        EXPECT_EQ(server.Requests().back().target, "/qudao/kuaibao/words.json");
        EXPECT_TRUE(words.CheckWord("新词"));
        // The cache now holds today's list, under the cache key.
        const std::string cache = Engine::Files::Read("Word.txt").value_or("");
        const std::size_t blank = cache.find(' ');
        EXPECT_EQ(cache.substr(0, blank), WordControl::DateText(std::time(nullptr)));
        // The cached text equals the list with plain slashes, so the JSON escapes were removed
        // before it was stored.
        EXPECT_EQ(SecretTool::RijndaelDecrypt(cache.substr(blank + 1), CacheKey), fresh);
    }
}

TEST_F(WordControlTest, UnreadableCacheIsStale)
{
    Engine::Resources::SetRoot(empty);
    WordControlServer server([](const WordControlServer::Request&) {
        return WordControlServer::Reply{200, "{\"data\":\"" + ListText("甲") + "\"}"};
    });
    Engine::Settings::SetString(WordControl::ListHostSetting, server.Url());
    const std::string today = WordControl::DateText(std::time(nullptr));
    // A cache of today holding "====" was written by a build that took it for an empty list. The
    // last one deciphers to "5Lmw" and the byte 0xff (made with openssl's command line).
    for (const std::string& cache : std::vector<std::string>{
             "garbage", today + " notcipher", today + " a b", "2026/13/40 x",
             today + " " + SecretTool::RijndaelEncrypt("====", CacheKey), today + " ueSFZoG3w35UWtnZJFDrhQ=="}) {
        SCOPED_TRACE(cache);
        Engine::Application::Reset();
        // Written after Reset and before Make, as the filter reads the cache when it starts.
        Engine::Files::Write("Word.txt", cache);
        const std::size_t before = server.Requests().size();
        WordControl& words = Make();
        RunUntil([&] { return words.CheckWord("甲"); });
        // Several of these caches carry today's date and are fetched anew all the same: a date
        // does not help when the rest cannot be read. One request also shows that the failure is
        // not retried in a loop.
        EXPECT_EQ(server.Requests().size(), before + 1);
    }
}

TEST_F(WordControlTest, ReplyWithoutMarkersChangesNothing)
{
    Engine::Resources::SetRoot(empty);
    WordControlServer server([](const WordControlServer::Request&) {
        // Both markers occur, but the closing one stands before the opening one and none follows
        // the list. Taking the first of each without regard to order would go wrong here.
        return WordControlServer::Reply{200, "\"}{\"data\":\"QQ=="};
    });
    Engine::Settings::SetString(WordControl::ListHostSetting, server.Url());
    WordControl& words = Make();
    // Two waits are needed. Before the request is sent nothing may be pending yet, and once the
    // server has recorded it the reply may still be on its way.
    RunUntil([&] { return !server.Requests().empty(); });
    RunUntil([] { return Engine::Http::Pending() == 0; });
    EXPECT_EQ(words.WordSet().Count(), 0u);
    EXPECT_FALSE(Engine::Files::Exists("Word.txt"));
}

// The list host answers every request with reply; nothing is shipped.
class WordListReplyTest : public WordControlTest {
protected:
    void SetUp() override
    {
        WordControlTest::SetUp();
        Engine::Resources::SetRoot(empty);
        Engine::Settings::SetString(WordControl::ListHostSetting, server.Url());
    }
    // A new filter, its start run until until() holds.
    template <typename F>
    WordControl& Restart(F until)
    {
        // The log is emptied along with the application; otherwise a refusal logged for the
        // previous reply would end the wait at once.
        Engine::Application::Reset();
        logged.clear();
        WordControl& words = Make();
        RunUntil([&] { return until(words); });
        return words;
    }

    // Read by the handler on a server thread, so tests change it only between downloads. It is
    // declared before the server because members are destroyed in reverse order: the server joins
    // its threads while this string still exists.
    std::string reply;
    WordControlServer server{[this](const WordControlServer::Request&) {
        return WordControlServer::Reply{200, reply};
    }};
};

// Refused whole: a lenient decoder once took "====" for an empty list and cached it, and every
// name passed the offline check until the cache went stale.
TEST_F(WordListReplyTest, AListThatIsNotBase64LeavesTheCacheAndTheSetAsTheyWere)
{
    for (const std::string& list : WordDocs::NotBase64) {
        SCOPED_TRACE(list);
        reply = WordDocs::Document(list);
        WriteCache(std::time(nullptr) - 6 * 86400, "旧词"); // stale: the list is fetched
        // Kept as raw file text, so the later comparison also notices a cache rewritten with the
        // same words under a new date.
        const std::optional<std::string> cache = Engine::Files::Read("Word.txt");
        const std::size_t asked = server.Requests().size();
        const WordControl& words =
            Restart([this](WordControl&) { return logged.find("not Base64") != std::string::npos; });
        // The reply came and was judged, not merely never fetched.
        EXPECT_EQ(server.Requests().size(), asked + 1);
        EXPECT_NE(logged.find("not Base64"), std::string::npos) << logged;
        // Compares the whole set, since a lenient decoder might have added stray bytes as a word
        // beside the old one.
        EXPECT_EQ(words.WordSet().Words(), std::vector<std::string>{"旧词"});
        EXPECT_EQ(Engine::Files::Read("Word.txt"), cache);
    }
}

// The bound is a mebibyte: a reply that fills it is taken and cached; one byte more is refused as
// it arrives.
TEST_F(WordListReplyTest, AReplyAtTheBoundIsTakenAndOneByteMoreIsNot)
{
    // 1048576 is 1024 * 1024. The empty document takes 11 bytes, leaving 1048565: a list of
    // 1048564 characters and one blank. The larger case differs only by a second blank, so size
    // alone decides.
    for (const auto& [size, taken] : {std::pair<std::size_t, bool>{1048576, true}, {1048577, false}}) {
        SCOPED_TRACE(size);
        // Without a cache the filter has to fetch, and the file's existence afterwards tells
        // whether the reply was stored.
        Engine::Files::Delete("Word.txt");
        reply = WordDocs::SizedDocument(size, "甲");
        ASSERT_EQ(reply.size(), size);
        const WordControl& words = Restart([this](WordControl& w) {
            // Either outcome ends the wait, so the refused case need not run into the time limit.
            return w.CheckWord("甲") || logged.find("reply larger than") != std::string::npos;
        });
        EXPECT_EQ(words.CheckWord("甲"), taken);
        EXPECT_EQ(Engine::Files::Exists("Word.txt"), taken);
    }
}

TEST_F(WordControlTest, RemoteCheckFollowsTheReplyRules)
{
    // One reply from the service and the result expected for a name. The web flag is true when the
    // reply itself decided and false when the local list had to.
    struct Case {
        int status;
        std::string body;
        std::chrono::milliseconds delay;
        const char* name;
        WordErcode code;
        bool web;
    };
    using std::chrono::milliseconds;
    // "毒品" is on the shipped list and "青山" is not. A rejected reply paired with "毒品" must give
    // ShieldWord, so mistaking it for approval would show. The "{}" with a line break does the
    // reverse: a valid answer lets the listed name through. The explicit length 12 keeps the zero
    // byte and the text after it in the body.
    const std::vector<Case> cases = {
        {200, "{}", milliseconds(0), "青山", WordErcode::Success, true},
        {200, "{\"code\": 1003}", milliseconds(0), "青山", WordErcode::ShieldWord, true},
        {200, "\"1003\"", milliseconds(0), "青山", WordErcode::TimeWrong, true},
        // Not of the service's shape, undecodable, another status, a time-out: the local list decides.
        {200, "[\"x\"]", milliseconds(0), "毒品", WordErcode::ShieldWord, false},
        {200, "\"ok\"", milliseconds(0), "毒品", WordErcode::ShieldWord, false},
        {200, "null", milliseconds(0), "毒品", WordErcode::ShieldWord, false},
        {200, "[1, 2]", milliseconds(0), "青山", WordErcode::Success, false},
        {200, "not json 1003", milliseconds(0), "毒品", WordErcode::ShieldWord, false},
        // The reply is read whole: bytes after the value are no answer.
        {200, std::string("{}\0 approved", 12), milliseconds(0), "毒品", WordErcode::ShieldWord, false},
        {200, "{} {\"毒品\": 1}", milliseconds(0), "毒品", WordErcode::ShieldWord, false},
        {200, "{}\r\n", milliseconds(0), "毒品", WordErcode::Success, true},
        {500, "{\"x\":1}", milliseconds(0), "青山", WordErcode::Success, false},
        {200, "{}", milliseconds(1500), "毒品", WordErcode::ShieldWord, false},
    };
    const Case* current = nullptr;
    WordControlServer server([&](const WordControlServer::Request&) {
        return WordControlServer::Reply{current->status, current->body, current->delay};
    });
    Engine::Settings::SetString(WordControl::CheckHostSetting, server.Url() + "/");
    WordControl& words = Make();
    // Shorter than the 1.5 s delay of the last case, so that one times out, and ample for the
    // replies sent at once.
    words.CheckTimeout = 0.4f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body + " " + std::to_string(c.status));
        // Set before the request goes out, because the handler reads it on a server thread.
        current = &c;
        int calls = 0;
        std::optional<std::pair<WordErcode, bool>> got;
        words.AsyncCheck(
            c.name,
            [&](WordErcode code, bool web) {
                ++calls;
                got = {code, web};
            },
            true, 1);
        // With a host set, the answer comes in a later frame, not inside the call.
        EXPECT_FALSE(got);
        RunUntil([&] { return got.has_value(); });
        // Goes on briefly while a request is pending, so that a second callback for the same check
        // would be counted.
        RunUntil([] { return Engine::Http::Pending() == 0; }, 0.1);
        ASSERT_TRUE(got);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(got->first, c.code);
        EXPECT_EQ(got->second, c.web);
    }
    // Searched after all cases, so the refusals, the error status and the time-out are covered as
    // well.
    EXPECT_EQ(logged.find(CheckKey), std::string::npos);
    EXPECT_EQ(logged.find(CacheKey), std::string::npos);
}

TEST_F(WordControlTest, CheckRequestIsSignedWithTheKeySetting)
{
    WordControlServer server([](const WordControlServer::Request&) { return WordControlServer::Reply{200, "{}"}; });
    Engine::Settings::SetString(WordControl::CheckHostSetting, server.Url());
    Engine::Settings::SetString(WordControl::CheckKeySetting, "OtherKey0123456789abcdefghijklmn");
    WordControl& words = Make();
    bool done = false;
    words.AsyncCheck(
        "青 山&", [&](WordErcode, bool) { done = true; }, true, 1);
    RunUntil([&] { return done; });
    ASSERT_EQ(server.Requests().size(), 1u);
    const WordControlServer::Request r = server.Requests()[0];
    EXPECT_EQ(r.method, "POST");
    const std::string prefix = "/test/matchService.do?appid=fudr8&ts=";
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    ASSERT_EQ(r.target.rfind(prefix, 0), 0u) << r.target;
    const std::size_t amp = r.target.find("&sign=");
    const std::string ts = r.target.substr(prefix.size(), amp - prefix.size());
    // The timestamp is in seconds; five of them allow for a slow run.
    EXPECT_NEAR(std::stoll(ts), static_cast<long long>(std::time(nullptr)), 5);
    // The signature is the MD5 of the query up to the timestamp, then "&" and the key. The key
    // enters the hash but is not sent in the target. The offset 6 skips "&sign=".
    EXPECT_EQ(r.target.substr(amp + 6),
              SecretTool::Md5Encrypt("appid=fudr8&ts=" + ts + "&OtherKey0123456789abcdefghijklmn"));
    // The name is form-encoded as UTF-8 with lower-case hex digits. The blank becomes "+", and "&"
    // becomes "%26" so that it cannot start a new field.
    EXPECT_EQ(r.body, "toCheck=%e9%9d%92+%e5%b1%b1%26&level=1&byPinyin=true&simpleMatch=true");
    EXPECT_EQ(logged.find("OtherKey"), std::string::npos);
}

TEST_F(WordControlTest, NoCheckHostDecidesLocallyAtOnce)
{
    WordControl& words = Make();
    for (const auto& [name, code] :
         {std::pair{"毒品", WordErcode::ShieldWord}, std::pair{"青山", WordErcode::Success}}) {
        std::optional<std::pair<WordErcode, bool>> got;
        words.AsyncCheck(
            name,
            [&](WordErcode c, bool web) {
                got = {c, web};
            },
            true, 1);
        // Checked without running a frame: with no host configured the callback comes during the
        // call, and no request is left pending.
        ASSERT_TRUE(got);
        EXPECT_EQ(got->first, code);
        EXPECT_FALSE(got->second);
    }
    EXPECT_EQ(Engine::Http::Pending(), 0u);
}

TEST_F(WordControlTest, TheLocalTestIsAnOrdinalSubstringTest)
{
    // Dated today, so the cached words are in use from the first frame.
    WriteCache(std::time(nullptr), "Fuck|毒品");
    WordControl& words = Make();
    for (const char* name : {"Fuck", "xFuck高中", "青山毒品"}) EXPECT_TRUE(words.CheckWord(name)) << name;
    // Case counts, near spellings pass, and a name that is only part of a listed word passes too:
    // the word must lie within the name, not the other way round.
    for (const char* name : {"fuck", "FUCK", "Fuk", "毒"}) EXPECT_FALSE(words.CheckWord(name)) << name;
}

TEST_F(WordControlTest, AFailingCallbackIsCalledOnce)
{
    WordControlServer server([](const WordControlServer::Request&) { return WordControlServer::Reply{200, "{}"}; });
    Engine::Settings::SetString(WordControl::CheckHostSetting, server.Url());
    WordControl& words = Make();
    int calls = 0;
    words.AsyncCheck(
        "青山",
        [&](WordErcode, bool) {
            ++calls;
            throw std::runtime_error("the school failed to start");
        },
        true, 1);
    // The exception may surface from the frame that runs the callback. The test accepts either
    // course, as what matters is the number of calls.
    try {
        RunUntil([&] { return calls > 0; });
    } catch (const std::runtime_error&) {
    }
    // Further frames give a repeated delivery the chance to happen before the count is checked.
    RunUntil([] { return Engine::Http::Pending() == 0; }, 0.5);
    EXPECT_EQ(calls, 1);
}

} // namespace
