// The game's own start against a service host that misbehaves: whatever it does, the title shows
// within the start-up bound, and no reply it sends costs a frame more than 50 ms.
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "Code/Tool/StorageTool.h"
#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/VideoPlayer.h"
#include "NetServiceFixture.h"
#include "SDK/Base/NetHandler.h"
#include "SDK/Chnl/WordDocument.h"
#include "Scripts/GameComponents.h"
#include "Scripts/GameConfig.h"
#include "Scripts/WordControl.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using Answer = WordControlServer::Reply;

// Every address the start fetches: the platform services, the sponsor names and the word list.
const char* const StartPaths[] = {"/talvek/pos.php",          "/talvek/ctrl.json", "/talvek/upd.json",
                                  "/talvek/link.json",        "/talvek/rec.json",  "/vost/sponsor.php",
                                  "/qudao/kuaibao/words.json"};

class HostileHostTest : public SdkTest::NetServiceTest {
protected:
    void SetUp() override
    {
        NetServiceTest::SetUp();
        Engine::GameObject::DestroyImmediate(sdk);      // the layer makes its own "SDK" object
        Engine::Settings::SetInt("Talvek.AgrtFlag", 1); // accepted at an earlier start: no dialog
        Engine::Settings::SetString(GameConfig::ServerHostKey, server.Url());
        Engine::Settings::SetString(WordControl::ListHostSetting, server.Url());
        std::filesystem::remove(StorageTool::DefaultPath() + "Word.txt"); // no cache: the list is fetched
        RegisterGameComponents();
    }
    void AnswerEvery(const Answer& reply)
    {
        std::lock_guard lock(mutex);
        for (const char* path : StartPaths) replies[path] = reply;
    }
    static bool TitleShown()
    {
        const Engine::GameObject* title = Engine::GameObject::FindActive("Canvas/StartPanel");
        return title && title->activeInHierarchy();
    }
    // One frame, timed. A frame that changes the scene loads the next one: not a reply's cost.
    void Frame()
    {
        const std::string scene = Engine::SceneManager::ActiveScene().name();
        const auto start = Clock::now();
        Engine::Application::Step(1.0f / 30);
        const auto cost = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
        if (Engine::SceneManager::ActiveScene().name() == scene) worst = std::max(worst, cost);
        std::this_thread::sleep_for(milliseconds(2));
    }
    // Plays the intro to its end and runs frames until the title shows or limit has passed; the
    // time from the end of the intro.
    Clock::duration StartGame(Clock::duration limit)
    {
        Engine::Application::Init("load");
        // The loading scene's own first frames (its pictures) are no reply's cost.
        for (int i = 0; i < 5; ++i) Engine::Application::Step(1.0f / 30);
        if (auto* canvas = Engine::GameObject::FindActive("Canvas"))
            if (auto* video = canvas->Find("Video"))
                video->GetComponent<Engine::VideoPlayer>()->loopPointReached.Invoke();
        const auto start = Clock::now();
        while (!TitleShown() && Clock::now() - start < limit) Frame();
        return Clock::now() - start;
    }

    // Starts the game with every address answered so, and runs until the fetches of the running
    // start (updates, lists, sponsors, word list) have ended and until done.
    template <typename Done>
    void StartAgainst(Answer answer, Done done)
    {
        // Later than the first frames of each scene, whose pictures are no reply's cost.
        answer.delay = milliseconds(200);
        AnswerEvery(answer);
        StartGame(std::chrono::seconds(30));
        ASSERT_TRUE(TitleShown());
        const auto start = Clock::now();
        while ((Engine::Http::Pending() > 0 || !done()) && Clock::now() - start < std::chrono::seconds(30)) Frame();
        for (int i = 0; i < 10; ++i) Frame();
        EXPECT_EQ(Engine::Http::Pending(), 0u);
    }

    milliseconds worst{0};
};

// What a reply may cost a frame at most. The bound holds for the player's optimised build;
// unoptimised, sanitised code runs several times slower.
#ifdef NDEBUG
constexpr milliseconds FrameBound{50};
#else
constexpr milliseconds FrameBound{200};
#endif

// The start-up bound covers every wait for the host; the scenes take a little on top.
constexpr auto Slack = std::chrono::seconds(2);

class SlowHostTest : public HostileHostTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(SlowHostTest, TheTitleShowsWithinTheStartUpBound)
{
    Answer reply = GetParam();
    reply.body = R"({"data": {"pay_flag": 1, "ads_flag": 1, "shr_flag": 1, "save_url": "", "rank_url": ""}})";
    AnswerEvery(reply);
    const Clock::duration took = StartGame(Talvek::SDK::NetHandler::StartupBound + 3 * Slack);
    EXPECT_TRUE(TitleShown());
    EXPECT_LT(took, Talvek::SDK::NetHandler::StartupBound + Slack);
}

INSTANTIATE_TEST_SUITE_P(DripOrLate, SlowHostTest,
                         ::testing::Values(Answer{200, "", milliseconds(0), milliseconds(1000)}, // a byte a second
                                           Answer{200, "", milliseconds(65000)}));

// The gzip form of bytes.
std::string Gzip(const std::string& bytes)
{
    z_stream z{};
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, bytes.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

Answer Nested()
{
    const std::size_t depth = 2u << 20; // 4 MB
    return {200, "{\"data\":" + std::string(depth, '[') + std::string(depth, ']') + "}"};
}

Answer Wide()
{
    std::string items;
    items.reserve(4u << 20);
    while (items.size() < (4u << 20)) items += "0,";
    items.back() = ']';
    return {200, "{\"data\":[" + items + "}"};
}

Answer GzipBomb()
{
    Answer bomb{200, Gzip("{\"data\":\"" + std::string(16u << 20, 'A') + "\"}")};
    bomb.encoding = "gzip";
    return bomb;
}

class LargeReplyTest : public HostileHostTest, public ::testing::WithParamInterface<Answer (*)()> {};

TEST_P(LargeReplyTest, NoReplyCostsAFrameMoreThan50Ms)
{
    StartAgainst(GetParam()(), [] { return true; });
    for (const char* path : StartPaths) EXPECT_GE(Requests(path), 1) << path;
    EXPECT_LE(worst, FrameBound);
}

INSTANTIATE_TEST_SUITE_P(NestedWideOrCompressed, LargeReplyTest, ::testing::Values(&Nested, &Wide, &GzipBomb));

// A full list (close to a megabyte) costs a frame tens of milliseconds to read.
TEST_F(HostileHostTest, AFullWordListIsTakenWithoutCostingAFrame)
{
    std::string words;
    for (int i = 0; words.size() < 700000; ++i) words += (i ? "|" : "") + std::string("词") + std::to_string(i);
    const std::string doc = "{\"data\":\"" + Talvek::SDK::WordDocument::Encode(words) + "\"}";
    ASSERT_LE(doc.size(), Talvek::SDK::WordDocument::MaxBytes);
    const auto listed = [] { return WordControl::Instance && WordControl::Instance->CheckWord("词78999"); };
    StartAgainst({200, doc}, listed);
    EXPECT_TRUE(listed());
    std::string word;
    EXPECT_TRUE(Talvek::SDK::ChnlControl::Instance->CheckWord("词78999", word));
    EXPECT_LE(worst, FrameBound);
}

} // namespace
