#pragma once
// HTTP for the game. Exchanges run in the background on libcurl's multi interface; the frame loop
// calls Poll() once per frame, and completions run only from there, on the main thread. Every
// request completes exactly once, unless its owner is gone first: a request holds a weak token of
// its owner (a component's AliveToken()) and is dropped uncalled, its exchange aborted, once the
// token has expired. Only http and https are spoken, HTTPS with the peer certificate and host name
// checked. libcurl is opened on the first request; without it, every request completes with
// completed false and the reason. Main thread only.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Engine::Http {

struct Request {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    // POST only: the bytes sent and their media type. An empty body sends none, and an empty type
    // no Content-Type header.
    std::string body;
    std::string contentType = "application/x-www-form-urlencoded";
    // The limit on the whole exchange, connection included.
    std::chrono::milliseconds timeout{30000};
    // The largest reply body taken; a longer one fails the exchange as it arrives, so no peer can
    // fill the memory. Generous beside every document and picture the game asks for.
    std::size_t maxBody = 16u << 20;
};

struct Response {
    // True when a reply arrived complete, whatever its status.
    bool completed = false;
    long status = 0;
    // The reply's bytes as received (text or binary) and its Content-Type header, if any.
    std::string body;
    std::string contentType;
    // Why the exchange failed, when it did not complete.
    std::string error;
};

using Completion = std::function<void(const Response&)>;
using Owner = std::weak_ptr<const void>;

// Starts the request; an owner that has already expired sends nothing. A request that cannot even
// be started still completes, from the next Poll, with completed false.
void Send(Request request, Owner owner, Completion done);

// Drives the exchanges and runs the completions of those that have finished, in finishing order.
// Requests sent from a completion start at once and complete in a later Poll. A completion that
// throws is logged and does not stop the others.
void Poll();

// Requests sent and not yet completed or dropped.
std::size_t Pending();

} // namespace Engine::Http
