#pragma once
// A small HTTP/1.1 peer on 127.0.0.1 for the word filter tests: a free port, one request per
// connection, each connection served in a thread of its own (an idle one left open by a client
// never holds up the next) by a handler the test sets. It records each request
// (method, target, body) and can hold its reply to let a client time out. Handlers run one at a
// time and must not call Requests(). A held, dripping or large reply ends when the server stops.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class WordControlServer {
public:
    struct Request {
        std::string method, target, body;
    };
    struct Reply {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};
        // When set, the body follows the head one byte per drip.
        std::chrono::milliseconds drip{0};
        // The Content-Encoding the body is in ("gzip"), when it is encoded.
        std::string encoding{};
    };
    using Handler = std::function<Reply(const Request&)>;

    explicit WordControlServer(Handler handler) : handler_(std::move(handler))
    {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listen_, 16);
        socklen_t len = sizeof addr;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~WordControlServer()
    {
        stop_ = true;
        thread_.join();
        for (std::thread& t : connections_) t.join();
        ::close(listen_);
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::vector<Request> Requests()
    {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    bool Wait(int fd, int ms)
    {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, ms) > 0;
    }
    void Serve()
    {
        while (!stop_) {
            if (!Wait(listen_, 20)) continue;
            const int fd = ::accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            connections_.emplace_back([this, fd] {
                Handle(fd);
                ::close(fd);
            });
        }
    }
    void Handle(int fd)
    {
        std::string data;
        char buf[4096];
        std::size_t head = std::string::npos;
        std::size_t need = 0;
        while (!stop_) {
            if (!Wait(fd, 20)) continue;
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) return;
            data.append(buf, static_cast<std::size_t>(n));
            if (head == std::string::npos && (head = data.find("\r\n\r\n")) != std::string::npos) {
                const std::size_t at = data.find("Content-Length:");
                need = at < head ? std::stoul(data.substr(at + 15)) : 0;
            }
            if (head != std::string::npos && data.size() >= head + 4 + need) break;
        }
        if (head == std::string::npos) return;
        Request request;
        const std::size_t sp1 = data.find(' '), sp2 = data.find(' ', sp1 + 1);
        request.method = data.substr(0, sp1);
        request.target = data.substr(sp1 + 1, sp2 - sp1 - 1);
        request.body = data.substr(head + 4, need);
        // A request shows in Requests() only once its reply is chosen, so a test that waits for
        // the request may then change what the handler reads without racing it.
        Reply reply;
        {
            std::lock_guard lock(mutex_);
            reply = handler_(request);
            requests_.push_back(request);
        }
        const auto until = std::chrono::steady_clock::now() + reply.delay;
        while (!stop_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const std::string top =
            "HTTP/1.1 " + std::to_string(reply.status) +
            " X\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(reply.body.size()) +
            "\r\nConnection: close\r\n" +
            (reply.encoding.empty() ? "" : "Content-Encoding: " + reply.encoding + "\r\n") + "\r\n";
        if (reply.drip.count() == 0) {
            Send(fd, top + reply.body);
            return;
        }
        if (!Send(fd, top)) return;
        for (const char byte : reply.body) {
            const auto next = std::chrono::steady_clock::now() + reply.drip;
            while (!stop_ && std::chrono::steady_clock::now() < next)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (!Send(fd, std::string(1, byte))) return;
        }
    }
    // Sends without blocking past a stop or a client that has gone; false when not all was sent.
    bool Send(int fd, const std::string& out)
    {
        std::size_t sent = 0;
        while (!stop_ && sent < out.size()) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::send(fd, out.data() + sent, out.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) continue;
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return sent == out.size();
    }

    Handler handler_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::vector<std::thread> connections_;
    std::mutex mutex_;
    std::vector<Request> requests_;
};
