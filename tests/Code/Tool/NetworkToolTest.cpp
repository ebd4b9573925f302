/*
 * Sends HTTP requests through NetworkTool to a local test server and checks what comes back, then
 * checks URL escaping and the lookup of local addresses. Replies reach the handler while frames
 * are stepped, so the fixture steps the engine on the test thread. The handler from Record()
 * gathers its calls in outcomes and the log sink gathers lines in logged. A test waits for the
 * outcome first and then often runs spare frames to show that no second call follows.
 */
#include "Code/Tool/NetworkTool.h"

#include "../../Engine/HttpTestServer.h"
#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/Http.h"
#include "Engine/Log.h"

#include <gtest/gtest.h>

#include <sys/socket.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The owner of the requests: its life and active state decide whether a handler is still called.
class Caller : public Engine::Component {};

// One handler call as it was received. The defaulted comparison lets whole lists be checked, so an
// extra call fails a test too.
struct Outcome {
    bool flag;
    std::string data;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

class NetworkToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Engine::Application::Reset();
        // The sink captures this, so TearDown has to replace it before the fixture is destroyed.
        Engine::SetLogSink([this](Engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
        object = Engine::GameObject::Create("Caller");
        caller = object->AddComponent<Caller>();
    }
    void TearDown() override
    {
        // Held replies are let go first so that the pending count can fall to zero before the
        // engine is reset.
        server.Release();
        StepUntil([] { return Engine::Http::Pending() == 0; });
        Engine::Application::Reset();
        Engine::SetLogSink({});
    }

    ToolEvent<std::string> Record()
    {
        return [this](bool flag, std::string data) { outcomes.push_back({flag, std::move(data)}); };
    }
    // Frames as the game runs them, until done() holds or two seconds pass.
    template <typename Done>
    bool StepUntil(Done done)
    {
        // The condition is tested before each step, so one that already holds runs no frame. The
        // sleep gives the server real time to answer.
        for (int i = 0; i < 1000 && !done(); ++i) {
            Engine::Application::Step(0.016f);
            std::this_thread::sleep_for(2ms);
        }
        // Asked once more so that a condition met by the very last frame still counts.
        return done();
    }
    // Waits for the first outcome only; with one already recorded it returns at once, so tests
    // with several requests wait on the size instead.
    bool WaitOutcome()
    {
        return StepUntil([this] { return !outcomes.empty(); });
    }
    // Runs frames for a while so that a late or second call would show.
    void Settle()
    {
        // 30 rounds are at least 60 ms of real time and 0.48 s of game time.
        for (int i = 0; i < 30; ++i) {
            Engine::Application::Step(0.016f);
            std::this_thread::sleep_for(2ms);
        }
    }

    HttpTestServer server;
    Engine::GameObject* object = nullptr;
    Caller* caller = nullptr;
    std::vector<Outcome> outcomes;
    std::vector<std::string> logged;
};

} // namespace

TEST_F(NetworkToolTest, OkReplyCallsTheHandlerOnceInALaterFrame)
{
    NetworkTool::AsyncGet(*caller, server.Url("/ok"), Record());
    // No frame has run yet, so a handler called from inside AsyncGet would show here.
    EXPECT_TRUE(outcomes.empty());
    ASSERT_TRUE(WaitOutcome());
    Settle();
    EXPECT_EQ(outcomes, (std::vector<Outcome>{{true, "hello 你好"}}));
}

TEST_F(NetworkToolTest, RepliesOtherThanOkAreFailures)
{
    struct Case {
        const char* path;
        bool post;
        Outcome expected;
        std::vector<std::string> log;
    };
    const std::string missingLine = "request to " + server.Url("/missing") + " failed: HTTP error 404";
    // A 204 reply has no body and counts as a failure with empty data. The GET logs it, the POST
    // logs nothing.
    const Case cases[] = {
        {"/empty", false, {false, ""}, {"204"}},
        {"/empty", true, {false, ""}, {}},
        {"/missing", false, {false, "HTTP error 404"}, {missingLine}},
    };
    for (const auto& c : cases) {
        // Without clearing, WaitOutcome() would return at once on the outcome of the case before.
        outcomes.clear();
        logged.clear();
        if (c.post) NetworkTool::AsyncPost(*caller, server.Url(c.path), WebForm(), Record());
        else NetworkTool::AsyncGet(*caller, server.Url(c.path), Record());
        ASSERT_TRUE(WaitOutcome()) << c.path;
        Settle();
        EXPECT_EQ(outcomes, std::vector<Outcome>{c.expected}) << c.path;
        EXPECT_EQ(logged, c.log) << c.path;
    }
}

TEST_F(NetworkToolTest, AbsentHandlerStillSendsAndLogs)
{
    NetworkTool::AsyncGet(*caller, server.Url("/missing"), nullptr);
    // With no handler the log line is the only sign that the request has ended.
    ASSERT_TRUE(StepUntil([this] { return !logged.empty(); }));
    EXPECT_NE(logged[0].find("HTTP error 404"), std::string::npos);
}

TEST_F(NetworkToolTest, TransportFailureGivesTheReason)
{
    NetworkTool::AsyncGet(*caller, "ftp://127.0.0.1/x", Record());
    ASSERT_TRUE(WaitOutcome());
    EXPECT_FALSE(outcomes[0].flag);
    EXPECT_FALSE(outcomes[0].data.empty());
    // The wording of the reason is left open; what matters is that the handler and the single log
    // line carry the same text.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find(outcomes[0].data), std::string::npos);
}

TEST_F(NetworkToolTest, CallerGoneOrDeactivatedBeforeTheReplyIsNeverCalled)
{
    NetworkTool::AsyncGet(*caller, server.Url("/slow"), Record());
    // One frame runs with the request under way. The reply is released only after the owner is
    // destroyed, so it arrives with nobody to call.
    Engine::Application::Step(0.016f);
    Engine::GameObject::Destroy(object);
    Engine::Application::Step(0.016f);
    server.Release();
    Settle();
    EXPECT_TRUE(outcomes.empty());

    // Deactivation stops the request for good: coming back does not revive it.
    auto* other = Engine::GameObject::Create("Other")->AddComponent<Caller>();
    NetworkTool::AsyncGet(*other, server.Url("/ok"), Record());
    other->gameObject()->SetActive(false);
    Settle();
    other->gameObject()->SetActive(true);
    Settle();
    EXPECT_TRUE(outcomes.empty());
    // Nothing pending shows that the request itself has ended, not just that its handler was
    // dropped.
    EXPECT_EQ(Engine::Http::Pending(), 0u);
}

TEST_F(NetworkToolTest, PostBodiesAreEscapedFormFields)
{
    WebForm form;
    form.AddField("toCheck", "高 中 a+b&c=d");
    form.AddField("level", -3);
    form.AddField("by Pinyin", "false");
    NetworkTool::AsyncPost(*caller, server.Url("/echo"), form, Record());
    ASSERT_TRUE(WaitOutcome());
    // A plain text body is escaped as a whole: its & becomes %26 and cannot separate fields.
    NetworkTool::AsyncPost(*caller, server.Url("/echo"), std::string_view("a b&c"), Record());
    ASSERT_TRUE(StepUntil([this] { return outcomes.size() == 2; }));
    NetworkTool::AsyncPost(*caller, server.Url("/echo"), std::string_view(), Record());
    ASSERT_TRUE(StepUntil([this] { return outcomes.size() == 3; }));
    // The echo reply is the content type, a bar and the body, so a lone bar means that both were
    // empty.
    const std::string type = "application/x-www-form-urlencoded|";
    EXPECT_EQ(outcomes[0].data, type + "toCheck=%e9%ab%98%20%e4%b8%ad%20a%2bb%26c%3dd&level=-3&by%20Pinyin=false");
    EXPECT_EQ(outcomes[1].data, type + "a%20b%26c");
    // No body and no Content-Type header.
    EXPECT_EQ(outcomes[2].data, "|");
}

TEST_F(NetworkToolTest, BodyTextIsDecodedFromTheNamedCharset)
{
    NetworkTool::AsyncGet(*caller, server.Url("/gbk"), Record());
    ASSERT_TRUE(WaitOutcome());
    NetworkTool::AsyncGet(*caller, server.Url("/badutf8"), Record());
    ASSERT_TRUE(StepUntil([this] { return outcomes.size() == 2; }));
    EXPECT_EQ(outcomes[0], (Outcome{true, "高中"}));
    // The invalid byte becomes U+FFFD and the request still succeeds. The literal is split because
    // b is a hex digit and would be read as part of the escape.
    EXPECT_EQ(outcomes[1], (Outcome{true, "a\xEF\xBF\xBD"
                                          "b"}));
}

TEST(NetworkToolEncodeTest, EscapesAllButLettersDigitsAndSafeMarks)
{
    // A space becomes + here but %20 in form bodies. Hex digits are lower case, and the explicit
    // length of 4 keeps the zero byte in the input.
    const std::pair<std::string, std::string> cases[] = {
        {"高中", "%e9%ab%98%e4%b8%ad"},
        {"a b", "a+b"},
        {"AZaz09()*-._~", "AZaz09()*-._~"},
        {"!\"#$%&'+,/:;<=>?@[\\]^`{|}", "%21%22%23%24%25%26%27%2b%2c%2f%3a%3b%3c%3d%3e%3f%40%5b%5c%5d%5e%60%7b%7c%7d"},
        {std::string("\x01\x1f\x7f\0", 4), "%01%1f%7f%00"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(NetworkTool::UrlEncode(in), out) << in;
}

TEST(NetworkToolAddressTest, FirstAddressOfTheFamilyAcrossInterfaces)
{
    // lo0 has no addresses and is passed over; eth0 then supplies the first match of both
    // families, ahead of wlan0.
    NetworkTool::SetNetworkSource([] {
        LocalNetwork net;
        net.supportsIPv6 = true;
        net.interfaces = {{"lo0", {}},
                          {"eth0", {{AF_INET6, "fe80::1"}, {AF_INET, "10.0.0.2"}, {AF_INET, "10.0.0.3"}}},
                          {"wlan0", {{AF_INET, "192.168.1.5"}, {AF_INET6, "fe80::2"}}}};
        return net;
    });
    EXPECT_EQ(NetworkTool::GetIPv4(), "10.0.0.2");
    EXPECT_EQ(NetworkTool::GetIPv6(), "fe80::1");
    EXPECT_EQ(NetworkTool::GetIPAddr(AF_UNIX), "");
    // An empty source brings back the system's own list, which the rest of this test reads.
    NetworkTool::SetNetworkSource({});

    // The system's own list holds the loopback interface.
    bool loopback = false;
    for (const auto& iface : NetworkTool::QueryNetwork().interfaces)
        for (const auto& a : iface.addresses) loopback |= a.family == AF_INET && a.text == "127.0.0.1";
    EXPECT_TRUE(loopback);
}
