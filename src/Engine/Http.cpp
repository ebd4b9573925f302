#include "Engine/Http.h"

#include "Engine/Device.h"
#include "Engine/Log.h"

#include <curl/curl.h>
#include <exception>
#include <map>
#include <utility>
#include <vector>

namespace Engine::Http {
namespace {

struct Transfer {
    Request request;
    Owner owner;
    Completion done;
    Response response;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    bool oversized = false;

    ~Transfer()
    {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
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
    Client()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }

    ~Client()
    {
        for (auto& [easy, transfer] : running_) curl_multi_remove_handle(multi_, easy);
        running_.clear();
        ready_.clear();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    void Send(Request request, Owner owner, Completion done)
    {
        if (owner.expired()) return;
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        transfer->owner = std::move(owner);
        transfer->done = std::move(done);
        if (!Configure(*transfer) || curl_multi_add_handle(multi_, transfer->easy) != CURLM_OK) {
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
        int active = 0;
        curl_multi_perform(multi_, &active);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            const auto it = running_.find(msg->easy_handle);
            if (it == running_.end()) continue;
            Finish(*it->second, msg->data.result);
            curl_multi_remove_handle(multi_, msg->easy_handle);
            ready_.push_back(std::move(it->second));
            running_.erase(it);
        }
        DropOrphans();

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
    bool Configure(Transfer& t)
    {
        t.easy = curl_easy_init();
        if (!t.easy) return false;
        CURL* e = t.easy;
        const std::string agent = "Velmora/" + Device::AppVersion();
        bool ok = curl_easy_setopt(e, CURLOPT_URL, t.request.url.c_str()) == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L) == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
        // Signals would be unsafe with several threads; the multi interface needs none.
        ok = ok && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(t.request.timeout.count())) == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str()) == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "") == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error) == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Append) == CURLE_OK;
        ok = ok && curl_easy_setopt(e, CURLOPT_WRITEDATA, &t) == CURLE_OK;
        if (ok && t.request.method == Request::Method::Post) {
            const std::string type = t.request.contentType.empty() ? "application/x-www-form-urlencoded"
                                                                   : t.request.contentType;
            // An empty "Expect:" keeps curl from waiting for a 100 reply before large bodies.
            for (const std::string& line : {"Content-Type: " + type, std::string("Expect:")}) {
                curl_slist* grown = curl_slist_append(t.headers, line.c_str());
                if (!grown) return false;
                t.headers = grown;
            }
            ok = curl_easy_setopt(e, CURLOPT_POST, 1L) == CURLE_OK &&
                 curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers) == CURLE_OK &&
                 curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                                  static_cast<curl_off_t>(t.request.body.size())) == CURLE_OK &&
                 curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.request.body.data()) == CURLE_OK;
        }
        return ok;
    }

    static void Finish(Transfer& t, CURLcode result)
    {
        Response& r = t.response;
        r.completed = result == CURLE_OK;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (const char* type = nullptr; curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
            r.contentType = type;
        if (!r.completed) {
            r.error = t.oversized ? "reply larger than " + std::to_string(t.request.maxBody) + " bytes"
                                  : curl_easy_strerror(result);
            if (!t.oversized && t.error[0] != '\0') r.error += std::string(": ") + t.error;
            r.body.clear();
        }
    }

    // A request whose owner is gone is aborted at once rather than left to run to its end.
    void DropOrphans()
    {
        for (auto it = running_.begin(); it != running_.end();) {
            if (it->second->owner.expired()) {
                curl_multi_remove_handle(multi_, it->first);
                it = running_.erase(it);
            } else {
                ++it;
            }
        }
    }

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
