/*
 * Checks the callback, fetch and address rules of the service base, with an HTTP peer on its own
 * thread in place of a real host. Fetch starts a FakeNet on one of the peer's addresses and steps
 * frames until the completion counter moves, so the tests can then look at the parsed bodies and
 * the captured log. The fixture owns the peer, which goes on answering while TearDown waits for
 * pending requests. The remaining tests send nothing and work on a stored callback, the settings
 * or the environment.
 */
#include "SDK/Base/NetHandler.h"

#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "Engine/Http.h"
#include "SDK/Base/PosData.h"
#include "ServHandlerFakes.h"
#include <atomic>
#include <map>

namespace {

using namespace std::chrono_literals;

// A one-connection-at-a-time HTTP peer on 127.0.0.1 answering fixed replies by path, enough for
// the fetch paths of the service base (the game's test program links no HTTP server library).
class HttpPeer {
public:
    HttpPeer()
    {
        // Port 0 in the zeroed address lets the kernel pick a free port, which getsockname reads
        // back for Url. Listening starts before the constructor returns, so an early connection
        // waits in the backlog.
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        listen(listener_, 8);
        thread_ = std::thread([this] { Serve(); });
    }
    ~HttpPeer()
    {
        // The serving thread may be blocked in accept; shutting the listener down makes that call
        // fail and Serve return, without which join would wait forever.
        stop_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    void Serve()
    {
        // Content-Length counts UTF-8 bytes: "hello " is 6 and the two Chinese characters take 3
        // each, giving 12.
        const std::map<std::string, std::string> replies = {
            {"/ok", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 12\r\n\r\nhello 你好"},
            {"/missing", "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nnope"},
            {"/empty", "HTTP/1.1 204 No Content\r\n\r\n"},
        };
        while (!stop_) {
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // A request may arrive in pieces, so reading goes on to the blank line that ends the
            // headers.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = read(client, buffer, sizeof buffer);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            // In "GET /ok HTTP/1.1" the first space is at 3, so start is 4; the next is at 7,
            // giving "/ok".
            const std::size_t start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            auto it = replies.find(path);
            std::string reply = it != replies.end() ? it->second : replies.at("/missing");
            // Goes in right after the status line. Each connection serves one request, so the
            // client must not reuse it.
            reply.insert(reply.find("\r\n") + 2, "Connection: close\r\n");
            (void)!write(client, reply.data(), reply.size());
            close(client);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class ServHandlerTest : public SdkTest::SdkTestBase {
protected:
    void TearDown() override
    {
        // Lets running requests finish before the base resets the application, for at most 500
        // frames.
        for (int i = 0; i < 500 && Engine::Http::Pending() > 0; ++i) Engine::Application::Step(0.016f);
        SdkTestBase::TearDown();
    }
    // Starts a FakeNet on url and runs frames until it completes (or two seconds pass).
    SdkTest::FakeNet* Fetch(const std::string& url, int& done)
    {
        auto* net = sdk->AddComponent<SdkTest::FakeNet>();
        Velmora::Base::Table args = Velmora::Base::Table::object();
        args["url"] = url;
        // FakeNet's own one-argument Init hides the base overload that takes the owner and
        // callback, hence the cast.
        static_cast<Talvek::SDK::ServHandler*>(net)->Init(ctrl, args, Count(done));
        for (int i = 0; i < 1000 && done == 0; ++i) {
            Engine::Application::Step(0.016f);
            // Step only advances game time; the sleep gives the peer's thread real time to answer.
            std::this_thread::sleep_for(2ms);
        }
        return net;
    }

    HttpPeer server;
};

TEST_F(ServHandlerTest, BackDeliversAStoredCallbackOnceAndKeepsOneStoredDuringIt)
{
    auto* serv = sdk->AddComponent<SdkTest::NeverServ>();
    serv->Back(); // nothing stored: nothing happens
    int outer = 0, inner = 0;
    // The callback stores another while it runs. The second Back delivers that one and the third
    // finds nothing; clearing the slot after the call would lose it and leave inner at 0.
    serv->back = [&] {
        ++outer;
        serv->back = Count(inner);
    };
    serv->Back();
    serv->Back();
    serv->Back();
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(inner, 1);
}

TEST_F(ServHandlerTest, OkReplyIsParsedThenCompletes)
{
    int done = 0;
    auto* net = Fetch(server.Url("/ok"), done);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(net->parsed, std::vector<std::string>{"hello 你好"});
}

TEST_F(ServHandlerTest, FailedOrOddRepliesAreLoggedAndStillComplete)
{
    struct Case {
        const char* path;
        const char* line;
    };
    // The two expected texts differ, so the line logged for the first case cannot satisfy the
    // second.
    for (const Case& c :
         {Case{"/missing", "Server Data Load Fail: HTTP 404"}, Case{"/empty", "Server Data Load Error: 204"}}) {
        int done = 0;
        auto* net = Fetch(server.Url(c.path), done);
        EXPECT_EQ(done, 1) << c.path;
        EXPECT_TRUE(net->parsed.empty()) << c.path;
        EXPECT_TRUE(Logged(Engine::LogLevel::Error, c.line)) << c.path;
    }
}

TEST_F(ServHandlerTest, PathWithoutServiceHostCompletesAtOnceWithoutARequest)
{
    int done = 0;
    auto* net = sdk->AddComponent<SdkTest::FakeNet>();
    Velmora::Base::Table args = Velmora::Base::Table::object();
    args["url"] = "/talvek/ctrl.json";
    static_cast<Talvek::SDK::ServHandler*>(net)->Init(ctrl, args, Count(done));
    // No frame has been stepped, so completion came from within Init.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Engine::Http::Pending(), 0u);
    // An empty text matches every line, so this rules out any logged error.
    EXPECT_FALSE(Logged(Engine::LogLevel::Error, ""));
}

TEST_F(ServHandlerTest, ServiceAddressJoinsTheHostSettingAndRefusesNonWebHosts)
{
    EXPECT_EQ(Talvek::SDK::NetHandler::ServiceAddress("/a.json"), "");
    EXPECT_EQ(Talvek::SDK::NetHandler::ServiceAddress("https://cdn.example/a.json"), "https://cdn.example/a.json");
    // The host ends in a slash, yet both path forms below must join with exactly one.
    Engine::Settings::SetString(Talvek::SDK::NetHandler::ServHostKey, "https://host.example/");
    EXPECT_EQ(Talvek::SDK::NetHandler::ServiceAddress("/a.json"), "https://host.example/a.json");
    EXPECT_EQ(Talvek::SDK::NetHandler::ServiceAddress("a.json"), "https://host.example/a.json");
    Engine::Settings::SetString(Talvek::SDK::NetHandler::ServHostKey, "file:///etc");
    EXPECT_EQ(Talvek::SDK::NetHandler::ServiceAddress("/passwd"), "");
}

TEST_F(ServHandlerTest, FreshPositionRecordStartsWithTheDeviceRegion)
{
    // Set before the record is built, and unset afterwards so that later tests do not read GB.
    setenv("LC_ALL", "en_GB.UTF-8", 1);
    EXPECT_EQ(Talvek::SDK::PosData().Cnty(), "GB");
    unsetenv("LC_ALL");
}

} // namespace
