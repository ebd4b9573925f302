#include "Engine/Http.h"

#include "Engine/Device.h"
#include "Engine/Log.h"
#include "Engine/SharedLibrary.h"

#include <curl/curl.h>
#include <exception>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace Engine::Http {
namespace {

// libcurl and the TLS, Kerberos and directory libraries it brings are opened on the first request,
// not linked, so a start that sends none does not pay for binding them. The members are named without the curl_ prefix,
// as curl's type-checking macros would rewrite a call through a member named like the function.
// clang-format off
#define VELMORA_CURL_FUNCTIONS(X)                                                                                      \
    X(global_init) X(global_cleanup) X(multi_init) X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle)         \
    X(multi_perform) X(multi_info_read) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo)                    \
    X(easy_strerror) X(slist_append) X(slist_free_all)
// clang-format on

struct Curl {
#define VELMORA_CURL_MEMBER(name) decltype(&::curl_##name) name = nullptr;
    VELMORA_CURL_FUNCTIONS(VELMORA_CURL_MEMBER)
#undef VELMORA_CURL_MEMBER
};

// Every libcurl of versions 7 and 8 has interface number 4.
static_assert(LIBCURL_VERSION_MAJOR == 7 || LIBCURL_VERSION_MAJOR == 8);
constexpr const char* kCurlSoname = "libcurl.so.4";

struct CurlLoad {
    std::optional<Curl> api;
    std::string error;
};

// Opened and bound once; a library that is missing or lacks a function is logged once.
const CurlLoad& LoadCurl()
{
    static const CurlLoad load = [] {
        CurlLoad result;
        SharedLibrary library(kCurlSoname);
        Curl api;
#define VELMORA_CURL_BIND(name) library.Bind(api.name, "curl_" #name);
        VELMORA_CURL_FUNCTIONS(VELMORA_CURL_BIND)
#undef VELMORA_CURL_BIND
        if (library.Error().empty()) {
            result.api = api;
        } else {
            result.error = library.Error();
            Log(LogLevel::Warn, "web requests cannot be sent: " + result.error);
        }
        return result;
    }();
    return load;
}

struct Transfer {
    Request request;
    Owner owner;
    Completion done;
    Response response;
    const Curl* curl = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    bool oversized = false;

    ~Transfer()
    {
        if (!curl) return;
        curl->easy_cleanup(easy);
        curl->slist_free_all(headers);
    }
};

std::size_t Append(char* data, std::size_t size, std::size_t count, void* user)
{
    Transfer& t = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (bytes > t.request.maxBody - t.response.body.size()) {
        // A short count makes curl abort the exchange.
        t.oversized = true;
        return 0;
    }
    t.response.body.append(data, bytes);
    return bytes;
}

class Client {
public:
    ~Client()
    {
        for (auto& [easy, transfer] : running_) curl_->multi_remove_handle(multi_, easy);
        running_.clear();
        ready_.clear();
        if (!curl_) return;
        curl_->multi_cleanup(multi_);
        curl_->global_cleanup();
    }

    void Send(Request request, Owner owner, Completion done)
    {
        if (owner.expired()) return;
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        transfer->owner = std::move(owner);
        transfer->done = std::move(done);
        if (!OpenCurl()) {
            transfer->response.error = "cannot start request to " + transfer->request.url + ": " + LoadCurl().error;
            ready_.push_back(std::move(transfer));
            return;
        }
        transfer->curl = curl_;
        if (!Configure(*transfer) || curl_->multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
            transfer->response.error = "cannot start request to " + transfer->request.url;
            ready_.push_back(std::move(transfer));
            return;
        }
        CURL* easy = transfer->easy;
        running_.emplace(easy, std::move(transfer));
    }

    void Poll()
    {
        // A completion that polls again must not run completions out of order.
        if (polling_) return;
        polling_ = true;
        if (!running_.empty()) Drive();

        std::vector<std::unique_ptr<Transfer>> batch;
        batch.swap(ready_);
        for (auto& transfer : batch) {
            if (transfer->owner.expired() || !transfer->done) continue;
            try {
                transfer->done(transfer->response);
            } catch (const std::exception& e) {
                Log(LogLevel::Error, std::string("request completion failed: ") + e.what());
            } catch (...) {
                Log(LogLevel::Error, "request completion failed");
            }
        }
        polling_ = false;
    }

    std::size_t Pending() const { return running_.size() + ready_.size(); }

private:
    // Opens libcurl on the first request; false when it cannot be.
    bool OpenCurl()
    {
        if (!curl_) {
            const CurlLoad& load = LoadCurl();
            if (!load.api) return false;
            curl_ = &*load.api;
            curl_->global_init(CURL_GLOBAL_DEFAULT);
            multi_ = curl_->multi_init();
        }
        return true;
    }

    // Moves the exchanges on and takes those that have finished into ready_.
    void Drive()
    {
        int active = 0;
        curl_->multi_perform(multi_, &active);
        int left = 0;
        while (CURLMsg* msg = curl_->multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            const auto it = running_.find(msg->easy_handle);
            if (it == running_.end()) continue;
            Finish(*it->second, msg->data.result);
            curl_->multi_remove_handle(multi_, msg->easy_handle);
            ready_.push_back(std::move(it->second));
            running_.erase(it);
        }
        DropOrphans();
    }

    bool Configure(Transfer& t)
    {
        t.easy = curl_->easy_init();
        if (!t.easy) return false;
        CURL* e = t.easy;
        const auto set = curl_->easy_setopt;
        const std::string agent = "Velmora/" + Device::AppVersion();
        bool ok = set(e, CURLOPT_URL, t.request.url.c_str()) == CURLE_OK;
        ok = ok && set(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
        ok = ok && set(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
        ok = ok && set(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
        ok = ok && set(e, CURLOPT_MAXREDIRS, 10L) == CURLE_OK;
        ok = ok && set(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
        ok = ok && set(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
        // Signals would be unsafe with several threads; the multi interface needs none.
        ok = ok && set(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
        ok = ok && set(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t.request.timeout.count())) == CURLE_OK;
        ok = ok && set(e, CURLOPT_USERAGENT, agent.c_str()) == CURLE_OK;
        ok = ok && set(e, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK;
        ok = ok && set(e, CURLOPT_ERRORBUFFER, t.error) == CURLE_OK;
        ok = ok && set(e, CURLOPT_WRITEFUNCTION, &Append) == CURLE_OK;
        ok = ok && set(e, CURLOPT_WRITEDATA, &t) == CURLE_OK;
        if (ok && t.request.method == Request::Method::Post) {
            // An empty header line removes curl's own: "Content-Type:" the form type it would
            // send, "Expect:" its wait for a 100 reply before large bodies.
            for (const std::string& line :
                 {"Content-Type:" + (t.request.contentType.empty() ? "" : " " + t.request.contentType),
                  std::string("Expect:")}) {
                curl_slist* grown = curl_->slist_append(t.headers, line.c_str());
                if (!grown) return false;
                t.headers = grown;
            }
            ok = set(e, CURLOPT_POST, 1L) == CURLE_OK && set(e, CURLOPT_HTTPHEADER, t.headers) == CURLE_OK &&
                 set(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size())) == CURLE_OK &&
                 set(e, CURLOPT_POSTFIELDS, t.request.body.data()) == CURLE_OK;
        }
        return ok;
    }

    void Finish(Transfer& t, CURLcode result) const
    {
        Response& r = t.response;
        r.completed = result == CURLE_OK;
        curl_->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (const char* type = nullptr; curl_->easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
            r.contentType = type;
        if (!r.completed) {
            r.error = t.oversized ? "reply larger than " + std::to_string(t.request.maxBody) + " bytes"
                                  : curl_->easy_strerror(result);
            if (!t.oversized && t.error[0] != '\0') r.error += std::string(": ") + t.error;
            r.body.clear();
        }
    }

    // A request whose owner is gone is aborted at once rather than left to run to its end.
    void DropOrphans()
    {
        for (auto it = running_.begin(); it != running_.end();) {
            if (it->second->owner.expired()) {
                curl_->multi_remove_handle(multi_, it->first);
                it = running_.erase(it);
            } else {
                ++it;
            }
        }
    }

    const Curl* curl_ = nullptr;
    CURLM* multi_ = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> running_;
    std::vector<std::unique_ptr<Transfer>> ready_;
    bool polling_ = false;
};

Client& TheClient()
{
    static Client client;
    return client;
}

} // namespace

void Send(Request request, Owner owner, Completion done)
{
    TheClient().Send(std::move(request), std::move(owner), std::move(done));
}

void Poll() { TheClient().Poll(); }

std::size_t Pending() { return TheClient().Pending(); }

} // namespace Engine::Http
