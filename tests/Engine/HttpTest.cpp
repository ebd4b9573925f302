/*
 * Drives the HTTP client against a real local server the way a frame loop would: Send starts an
 * exchange in the background, and its completion runs inside Poll on the test's thread. Each
 * exchange is tied to an owner, and dropping the owner cancels the delivery. Call joins one owner
 * with the replies it received, and PollUntil keeps polling until a condition holds. The
 * certificate test runs a TLS server of its own.
 */
#include "Engine/Http.h"

#include "HttpTestServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using Engine::Http::Request;
using Engine::Http::Response;

namespace {

// Polls like the frame loop does until done() holds or the limit passes.
template <typename Done>
bool PollUntil(Done done, std::chrono::milliseconds limit = 5s)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is checked before the time, so one that already holds returns true without a
    // poll. A steady clock keeps changes of the wall clock from stretching or cutting the limit.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Engine::Http::Poll();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

struct Call {
    // The value is never read; only the lifetime counts. The client must not share ownership, or
    // resetting this pointer could not end an exchange.
    std::shared_ptr<int> owner = std::make_shared<int>();
    std::vector<Response> responses;

    void Send(Request request)
    {
        // The callback points back at this Call. The owner is a member and dies with it, which is
        // what keeps a late completion from touching a destroyed Call.
        Engine::Http::Send(std::move(request), owner, [this](const Response& r) { responses.push_back(r); });
    }
    void Get(const std::string& url, std::chrono::milliseconds timeout = 5s)
    {
        Request r;
        r.url = url;
        r.timeout = timeout;
        Send(std::move(r));
    }
    bool Wait()
    {
        return PollUntil([this] { return !responses.empty(); });
    }
};

class HttpTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Drains the exchanges while the server still runs. The server releases "/slow" by itself
        // only in its destructor, which comes later, so a test that leaves such a request open
        // must release it or drop its owner.
        ASSERT_TRUE(PollUntil([] { return Engine::Http::Pending() == 0; }));
    }
    HttpTestServer server;
};

} // namespace

TEST_F(HttpTest, ReplyIsDeliveredOnceAndOnlyFromPoll)
{
    Call call;
    call.Get(server.Url("/ok"));
    // Leaves the reply time to arrive, otherwise the emptiness below would prove little.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(call.responses.empty()) << "completion ran outside Poll";
    ASSERT_TRUE(call.Wait());
    // Further polls would expose a second delivery of the same reply.
    for (int i = 0; i < 20; ++i) Engine::Http::Poll();
    ASSERT_EQ(call.responses.size(), 1u);
    const Response& r = call.responses[0];
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello 你好");
    EXPECT_EQ(r.contentType, "text/plain");
}

TEST_F(HttpTest, ErrorStatusIsACompletedReplyWithItsBody)
{
    Call call;
    call.Get(server.Url("/missing"));
    ASSERT_TRUE(call.Wait());
    // Completed means that a whole reply came back, whatever its status; callers have to look at
    // the status as well.
    EXPECT_TRUE(call.responses[0].completed);
    EXPECT_EQ(call.responses[0].status, 404);
    EXPECT_EQ(call.responses[0].body, "nope");
}

TEST_F(HttpTest, BodyPastTheLimitFailsTheExchange)
{
    // "/binary" sends 256 bytes.
    for (const std::size_t limit : {std::size_t{256}, std::size_t{255}}) {
        SCOPED_TRACE(limit);
        Call call;
        Request r;
        r.url = server.Url("/binary");
        r.maxBody = limit;
        call.Send(std::move(r));
        ASSERT_TRUE(call.Wait());
        const Response& got = call.responses[0];
        EXPECT_EQ(got.completed, limit == 256);
        EXPECT_EQ(got.body.size(), limit == 256 ? 256u : 0u);
        EXPECT_EQ(got.error, limit == 256 ? "" : "reply larger than 255 bytes");
    }
}

TEST_F(HttpTest, SlowReplyRunsOutOfItsOwnTime)
{
    // Two requests the server holds, one with a short limit: it fails from its own limit while the
    // server still holds both, and the other goes on until the server answers.
    Call shortCall, longCall;
    shortCall.Get(server.Url("/slow"), 200ms);
    longCall.Get(server.Url("/slow"), 60s);
    ASSERT_TRUE(shortCall.Wait());
    // Nothing has been released yet, so the failure can only come from the client's own 200 ms.
    EXPECT_EQ(server.SlowAnswered(), 0);
    EXPECT_TRUE(longCall.responses.empty());
    const Response& r = shortCall.responses[0];
    EXPECT_FALSE(r.completed);
    // The first letter is left out so that both "Timeout" and "timeout" match.
    EXPECT_NE(r.error.find("imeout"), std::string::npos) << r.error;
    EXPECT_TRUE(r.body.empty());
    server.Release();
    ASSERT_TRUE(longCall.Wait());
    EXPECT_TRUE(longCall.responses[0].completed);
    EXPECT_EQ(longCall.responses[0].body, "late");
    // A time-out is not retried: the server took each request once at most.
    EXPECT_GE(server.SlowTaken(), 1);
    // Two requests were sent, so a third arrival would be a retry. The lower bound is 1 because
    // the short one may run out before the server takes it.
    EXPECT_LE(server.SlowTaken(), 2);
    EXPECT_EQ(shortCall.responses.size(), 1u);
}

TEST_F(HttpTest, NoCompletionOnceTheOwnerIsGone)
{
    Call call;
    call.Get(server.Url("/slow"));
    Engine::Http::Poll();
    // This was the last owning pointer, so the exchange is orphaned while the server still holds
    // it.
    call.owner.reset();
    // The exchange is aborted at the next poll rather than waited for.
    Engine::Http::Poll();
    EXPECT_EQ(Engine::Http::Pending(), 0u);
    server.Release();
    // With the server released, about 100 ms of polling gives a stray reply the chance to show
    // itself.
    for (int i = 0; i < 50; ++i) {
        Engine::Http::Poll();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_TRUE(call.responses.empty());

    // An owner already gone sends nothing at all.
    call.Get(server.Url("/ok"));
    EXPECT_EQ(Engine::Http::Pending(), 0u);
}

TEST_F(HttpTest, OwnerGoneAfterTheReplyArrivedButBeforePollStillGetsNothing)
{
    Call call;
    call.Get(server.Url("/ok"));
    // Let the exchange finish in the background without delivering it.
    std::this_thread::sleep_for(100ms);
    call.owner.reset();
    // The finished exchange must leave the pending count even though its reply is dropped, or the
    // count would never return to zero.
    ASSERT_TRUE(PollUntil([] { return Engine::Http::Pending() == 0; }));
    EXPECT_TRUE(call.responses.empty());
}

TEST_F(HttpTest, PostSendsBinaryBodyAndTypeAndReceivesBinary)
{
    Call post;
    Request r;
    r.method = Request::Method::Post;
    r.url = server.Url("/echo");
    // The length of 8 takes in the zero and the 0xff byte, so a body handled as a C string or as
    // UTF-8 would come back changed.
    r.body = std::string("a=1&b=\0\xff", 8);
    r.contentType = "application/x-www-form-urlencoded";
    // Passed as a copy, since r.body is needed again for the comparison.
    post.Send(r);
    Call binary;
    binary.Get(server.Url("/binary"));
    ASSERT_TRUE(post.Wait());
    ASSERT_TRUE(binary.Wait());
    EXPECT_EQ(post.responses[0].body, "application/x-www-form-urlencoded|" + r.body);
    ASSERT_EQ(binary.responses[0].body.size(), 256u);
    // Plain char may be signed, and bytes from 128 up would then compare as negative numbers.
    for (int i = 0; i < 256; ++i) EXPECT_EQ(static_cast<unsigned char>(binary.responses[0].body[i]), i);
}

TEST_F(HttpTest, FailedExchangesCompleteWithAReason)
{
    // A port nobody listens on: bind one, then close it.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system for a free one, and getsockname reads back which it chose.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const int closedPort = ntohs(addr.sin_port);
    ::close(probe);
    // The first address is well formed but has no listener; the others are not http at all. All of
    // them must still reach the callback, once, with a reason and no body.
    const std::vector<std::string> urls = {
        "http://127.0.0.1:" + std::to_string(closedPort) + "/",
        "ftp://127.0.0.1/file",
        "file:///etc/passwd",
        "not a url",
    };
    for (const auto& url : urls) {
        Call call;
        call.Get(url);
        ASSERT_TRUE(call.Wait()) << url;
        EXPECT_EQ(call.responses.size(), 1u) << url;
        EXPECT_FALSE(call.responses[0].completed) << url;
        EXPECT_FALSE(call.responses[0].error.empty()) << url;
        EXPECT_TRUE(call.responses[0].body.empty()) << url;
    }
}

TEST_F(HttpTest, ThrowingCompletionIsContained)
{
    auto owner = std::make_shared<int>();
    int later = 0;
    Request r;
    r.url = server.Url("/ok");
    // Poll has to catch this itself; if it escaped, it would leave PollUntil and fail the test
    // before the second completion was counted.
    Engine::Http::Send(r, owner, [](const Response&) { throw std::runtime_error("boom"); });
    Engine::Http::Send(r, owner, [&](const Response&) { ++later; });
    ASSERT_TRUE(PollUntil([&] { return later == 1; }));
}

TEST(HttpsTest, UntrustedCertificateIsRefused)
{
    const std::string dir = ::testing::TempDir();
    const std::string stem = dir + "/velmora-selfsigned-" + std::to_string(::getpid());
    const std::string cert = stem + ".crt";
    const std::string key = stem + ".key";
    // The certificate is signed with its own key, so no authority known to the client vouches for
    // it. This step needs the openssl tool on the machine.
    const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" + key +
                             "' -out '" + cert + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(make.c_str()), 0);
    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    server.set_keep_alive_max_count(1);
    server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    // Binding happens before the thread starts, so the port is known when the request is built.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });

    Call call;
    call.Get("https://127.0.0.1:" + std::to_string(port) + "/ok");
    // The result is only stored here, because a failing ASSERT returns at once: the thread must be
    // joined first, as destroying a joinable std::thread ends the process, and the key files must
    // be removed.
    const bool answered = call.Wait();
    server.stop();
    thread.join();
    std::remove(cert.c_str());
    std::remove(key.c_str());
    ASSERT_TRUE(answered);
    EXPECT_FALSE(call.responses[0].completed);
    EXPECT_TRUE(call.responses[0].body.empty());
    EXPECT_NE(call.responses[0].error.find("certificate"), std::string::npos) << call.responses[0].error;
}
