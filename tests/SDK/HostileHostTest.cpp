// The game's own start against a service host that misbehaves: whatever it does, the title shows
// within the start-up bound, no reply it sends is read past its bounds, and a full word list is
// read off the frame.
#include <zlib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

#include "BudgetClock.h"
#include "Code/Tool/StorageTool.h"
#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/OffFrame.h"
#include "Engine/Scene.h"
#include "Engine/SceneManager.h"
#include "Engine/VideoPlayer.h"
#include "NetServiceFixture.h"
#include "SDK/Base/NetHandler.h"
#include "SDK/Chnl/WordDocument.h"
#include "Scripts/Base/Base64.h"
#include "Scripts/GameComponents.h"
#include "Scripts/GameConfig.h"
#include "Scripts/WordControl.h"

namespace {

using std::chrono::milliseconds;
using Answer = WordControlServer::Reply;

// Every address the start fetches: the platform services, the sponsor names and the word list.
const char* const StartPaths[] = {"/talvek/pos.php",          "/talvek/ctrl.json", "/talvek/upd.json",
                                  "/talvek/link.json",        "/talvek/rec.json",  "/vost/sponsor.php",
                                  "/qudao/kuaibao/words.json"};

// The game time of one frame, which the start-up wait's clock also moves on when a test lets it.
constexpr float FrameSeconds = 1.0f / 30;
constexpr int FrameLimit = 3000;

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
    // One frame; the start-up wait's clock moves on with it when the test runs it.
    void Frame()
    {
        Engine::Application::Step(FrameSeconds);
        if (clockRuns)
            clock.Advance(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<float>(FrameSeconds)));
        std::this_thread::sleep_for(milliseconds(2));
    }
    // Runs frames until done holds or the frame limit; the frames run.
    template <typename Done>
    int FramesUntil(Done done)
    {
        int frames = 0;
        while (!done() && frames < FrameLimit) {
            Frame();
            ++frames;
        }
        return frames;
    }
    // Plays the intro to its end: the platform flow starts.
    static void SkipIntro()
    {
        Engine::Application::Init("load");
        for (int i = 0; i < 5; ++i) Engine::Application::Step(FrameSeconds);
        if (auto* canvas = Engine::GameObject::FindActive("Canvas"))
            if (auto* video = canvas->Find("Video"))
                video->GetComponent<Engine::VideoPlayer>()->loopPointReached.Invoke();
    }
    // Starts the game with every address answered so, and runs until the fetches of the running
    // start (updates, lists, sponsors, word list) have ended.
    void StartAgainst(Answer answer)
    {
        answer.delay = milliseconds(200);
        AnswerEvery(answer);
        SkipIntro();
        FramesUntil(TitleShown);
        ASSERT_TRUE(TitleShown());
        FramesUntil([] { return Engine::Http::Pending() == 0; });
        for (int i = 0; i < 10; ++i) Frame();
        EXPECT_EQ(Engine::Http::Pending(), 0u);
    }
    // The log lines that hold text.
    int Lines(const std::string& text) const
    {
        int n = 0;
        for (const auto& [level, line] : logged) n += line.find(text) != std::string::npos;
        return n;
    }

    SdkTest::BudgetClock clock;
    bool clockRuns = false;
};

// The start-up bound covers every wait for the host; the scenes take a few frames on top.
constexpr auto Slack = std::chrono::seconds(2);

// A test parameter under a name, which the test list shows instead of its bytes.
template <typename T>
struct Named {
    const char* name;
    T value;
    friend void PrintTo(const Named& named, std::ostream* out) { *out << named.name; }
};

const auto ByName = [](const auto& info) { return std::string(info.param.name); };

class SlowHostTest : public HostileHostTest, public ::testing::WithParamInterface<Named<Answer>> {};

TEST_P(SlowHostTest, TheTitleShowsWithinTheStartUpBound)
{
    Answer reply = GetParam().value;
    reply.body = R"({"data": {"pay_flag": 1, "ads_flag": 1, "shr_flag": 1, "save_url": "", "rank_url": ""}})";
    AnswerEvery(reply);
    SkipIntro();
    clockRuns = true;
    const int frames = FramesUntil(TitleShown);
    ASSERT_TRUE(TitleShown());
    EXPECT_LT(frames * FrameSeconds,
              std::chrono::duration<float>(Talvek::SDK::NetHandler::StartupBound + Slack).count());
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "start-up has waited"));
    // The bound is the loading screen's: the main scene's own fetches are still sent.
    FramesUntil([this] { return Requests("/talvek/upd.json") > 0; });
    EXPECT_GE(Requests("/talvek/upd.json"), 1);
}

INSTANTIATE_TEST_SUITE_P(DripOrLate, SlowHostTest,
                         ::testing::Values(Named<Answer>{"AByteASecond",
                                                         {200, "", milliseconds(0), milliseconds(1000)}},
                                           Named<Answer>{"AfterAMinute", {200, "", milliseconds(65000)}}),
                         ByName);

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

class LargeReplyTest : public HostileHostTest, public ::testing::WithParamInterface<Named<Answer (*)()>> {};

// Each reply is cut off at the bound of what its reader reads, as its bytes arrive: none is ever
// taken whole onto the frame.
TEST_P(LargeReplyTest, EveryReplyIsRefusedAtItsBound)
{
    StartAgainst(GetParam().value());
    for (const char* path : StartPaths) EXPECT_GE(Requests(path), 1) << path;
    EXPECT_EQ(Lines("reply larger than"), static_cast<int>(server.Requests().size()));
}

INSTANTIATE_TEST_SUITE_P(NestedWideOrCompressed, LargeReplyTest,
                         ::testing::Values(Named<Answer (*)()>{"Nested", &Nested}, Named<Answer (*)()>{"Wide", &Wide},
                                           Named<Answer (*)()>{"GzipBomb", &GzipBomb}),
                         ByName);

// Holds every off-frame work at its start until the test lets it go.
class HeldWorks {
public:
    HeldWorks()
    {
        Engine::OffFrameEntry = [state = state_] { state->Hold(); };
    }
    ~HeldWorks()
    {
        Engine::OffFrameEntry = {};
        LetGo(1 << 30);
    }
    // The works that have begun.
    int Begun() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->begun;
    }
    // The first count works may go on.
    void LetGo(int count)
    {
        {
            std::lock_guard lock(state_->mutex);
            state_->allowed = count;
        }
        state_->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int begun = 0;
        int allowed = 0;
        void Hold()
        {
            std::unique_lock lock(mutex);
            const int me = begun++;
            // A frame that waited for its work would never let it go: the work then goes on after
            // a minute, and the test sees its list taken while it was held.
            changed.wait_for(lock, std::chrono::minutes(1), [&] { return allowed > me; });
        }
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// A full list (close to a megabyte) takes a frame tens of milliseconds to read: both word lists
// read it on a worker while the frames go on, and take it in a later frame.
TEST_F(HostileHostTest, AFullWordListIsTakenWithoutCostingAFrame)
{
    std::string words;
    for (int i = 0; words.size() < 700000; ++i) words += (i ? "|" : "") + std::string("词") + std::to_string(i);
    const std::string doc = "{\"data\":\"" + Velmora::Base::EncodeBase64(words) + "\"}";
    ASSERT_LE(doc.size(), Talvek::SDK::WordDocument::MaxBytes);
    const auto platformListed = [] {
        std::string word;
        return Talvek::SDK::ChnlControl::Instance && Talvek::SDK::ChnlControl::Instance->CheckWord("词78999", word);
    };
    const auto gameListed = [] { return WordControl::Instance && WordControl::Instance->CheckWord("词78999"); };
    HeldWorks held;
    AnswerEvery({200, doc});
    SkipIntro();

    // The platform's list first: start-up waits for it, and the frames go on while it is read.
    FramesUntil([&] { return held.Begun() == 1; });
    ASSERT_EQ(held.Begun(), 1);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(platformListed());
    EXPECT_FALSE(TitleShown());
    held.LetGo(1);

    // Then the game's own, once the title shows.
    FramesUntil([&] { return TitleShown() && held.Begun() == 2; });
    ASSERT_EQ(held.Begun(), 2);
    EXPECT_TRUE(platformListed());
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_FALSE(gameListed());
    held.LetGo(2);
    FramesUntil(gameListed);
    EXPECT_TRUE(gameListed());
    EXPECT_TRUE(platformListed());
}

} // namespace
