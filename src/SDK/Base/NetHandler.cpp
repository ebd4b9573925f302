/*
 * Runs a service's fetch as a coroutine that ends in Back on success and failure alike. Get
 * resolves the address, takes a lease on the start-up budget if the registry offers one, sends the
 * request and waits for a reply or for the budget to run out. Only a 200 reply goes on to Take,
 * which hands it to Parse unless a service overrides it. Failures are logged rather than passed to
 * the completion callback.
 */
#include "SDK/Base/NetHandler.h"

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

#include "Engine/Settings.h"
#include "Engine/Url.h"
#include "SDK/ChnlControl.h"
#include "SDK/Tool/LogTool.h"

namespace Talvek::SDK {
namespace {

bool NamesHost(const std::string& uri) { return uri.starts_with("http://") || uri.starts_with("https://"); }

} // namespace

std::chrono::milliseconds NetHandler::Timeout = std::chrono::seconds(60);

std::string NetHandler::ServiceAddress(const std::string& uri)
{
    if (NamesHost(uri)) return uri;
    std::string host = Engine::Settings::GetString(ServHostKey);
    if (host.empty()) return {};
    if (!Engine::Url::IsWebAddress(host)) {
        LogTool::Warn("[NetHandler] the service host setting is not an http(s) address; using none");
        return {};
    }
    while (host.ends_with('/')) host.pop_back();
    // Exactly one slash joins the parts: "list" and "/list" both become host + "/list".
    return uri.starts_with('/') ? host + uri : host + "/" + uri;
}

std::string NetHandler::GameQuery(const std::string& address) const
{
    const int game = chnl_ctrl ? chnl_ctrl->Game() : 0;
    const int chnl = chnl_ctrl ? chnl_ctrl->Chnl() : 0;
    // Starts the query itself, so address must not already carry one.
    return address + "?game_id=" + std::to_string(game) + "&chnl_id=" + std::to_string(chnl);
}

void NetHandler::Parse(const std::string&) {}

// Completes the service, so Get returns straight after calling this and does not reach its final
// Back as well.
void NetHandler::StartupSpent()
{
    LogTool::Error("Server Data Load Fail: start-up has waited its " + std::to_string(StartupBound.count()) +
                   " s for the service host");
    Back();
}

Engine::Routine NetHandler::Take(std::string data)
{
    Parse(data);
    co_return;
}

Engine::Routine NetHandler::Get(std::string uri)
{
    const std::string address = ServiceAddress(uri);
    if (address.empty()) {
        // Not an error: a build without a configured host simply has no remote data.
        LogTool::Warn("Server Data Load Fail: no service host for " + uri);
        Back();
        co_return;
    }
    Engine::Http::Request request;
    request.url = address;
    request.timeout = Timeout;
    request.maxBody = MaxReply();
    std::optional<FetchBudget::Lease> waiting;
    // Without a registry or a budget, waiting stays empty and Timeout alone limits the fetch.
    if (FetchBudget* budget = chnl_ctrl ? chnl_ctrl->StartupBudget() : nullptr) waiting.emplace(budget->Begin());
    const auto spent = [&waiting] { return waiting && waiting->Spent(); };
    if (spent()) {
        StartupSpent();
        co_return;
    }
    // Shared with the reply callback, which can then still write to valid storage if this
    // coroutine has gone.
    auto reply = std::make_shared<std::optional<Engine::Http::Response>>();
    // The exchange goes on while this is held; letting it go gives the fetch up.
    auto exchange = std::make_shared<char>();
    Engine::Http::Send(std::move(request), exchange, [reply](const Engine::Http::Response& r) { *reply = r; });
    // A named awaiter: GCC 12 destroys a temporary in a co_await expression twice.
    Engine::WaitUntil arrived{[reply, spent] { return reply->has_value() || spent(); }};
    co_await arrived;
    // The reply is tested, not the budget, so one that arrives just as the time runs out is still
    // used.
    if (!reply->has_value()) {
        exchange.reset();
        StartupSpent();
        co_return;
    }
    // Frees the lease before Take, which may span several frames that would otherwise be charged.
    waiting.reset(); // reading the reply is no wait for the host
    const Engine::Http::Response& response = **reply;
    if (!response.completed) {
        LogTool::Error("Server Data Load Fail: " + response.error);
    } else if (response.status >= 400) {
        LogTool::Error("Server Data Load Fail: HTTP " + std::to_string(response.status));
    } else if (response.status == 200) {
        try {
            Engine::Routine taking = Take(response.body);
            co_await taking;
        } catch (const std::exception& ex) {
            // A reply the service cannot read must not hold start-up: log and complete.
            LogTool::Error(std::string("[NetHandler] reply not understood: ") + ex.what());
        }
    } else {
        // Reached by statuses below 400 other than 200, such as 204; their body is not read.
        LogTool::Error("Server Data Load Error: " + std::to_string(response.status));
    }
    Back();
}

} // namespace Talvek::SDK
