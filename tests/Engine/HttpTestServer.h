#pragma once
// A real HTTP peer on 127.0.0.1 for the request tests, on a free port, serving in a background
// thread. "/slow" holds its reply until Release() (the server releases it when it stops), so tests
// can keep a request in flight as long as they need; it counts the requests it took and answered.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class HttpTestServer {
public:
    HttpTestServer()
    {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello 你好", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        server_.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        server_.Post("/empty", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        server_.Get("/gbk", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("\xb8\xdf\xd6\xd0", "text/plain; charset=GBK"); // 高中
        });
        server_.Get("/badutf8", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("a\xff"
                            "b",
                            "text/plain");
        });
        server_.Get("/binary", [](const httplib::Request&, httplib::Response& res) {
            std::string bytes;
            for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
            res.set_content(bytes, "application/octet-stream");
        });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "application/octet-stream");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++slowTaken_;
            while (!released_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            res.set_content("late", "text/plain");
            ++slowAnswered_;
        });
        // One request per connection, so that stopping never waits out an idle keep-alive.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    ~HttpTestServer()
    {
        Release();
        server_.stop();
        thread_.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void Release() { released_ = true; }
    int SlowTaken() const { return slowTaken_; }
    int SlowAnswered() const { return slowAnswered_; }

private:
    httplib::Server server_;
    std::atomic<bool> released_{false};
    std::atomic<int> slowTaken_{0};
    std::atomic<int> slowAnswered_{0};
    int port_ = 0;
    std::thread thread_;
};
