/*
 * Sends GET and POST requests as routines of the calling component and lists the addresses of the
 * local interfaces. The request methods build a Request and pass it to Start; its routine sends
 * it, waits until the callback has filled the shared Exchange, and gives the response to Report,
 * which decodes the body and calls the handler. Address queries go through QueryNetwork, which
 * asks the replaceable source or, when that is empty, the system.
 */
#include "Code/Tool/NetworkTool.h"

#include "Engine/Component.h"
#include "Engine/Http.h"
#include "Engine/Routine.h"
#include "OtherSDK/LogTool.h"
#include "Scripts/Base/Utf.h"

#include <arpa/inet.h>
#include <cerrno>
#include <iconv.h>
#include <ifaddrs.h>
#include <memory>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Engine::Http::Request;
using Engine::Http::Response;

bool KeptInUrl(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '(' || c == ')' ||
           c == '*' || c == '-' || c == '.' || c == '_' || c == '~';
}

// The escaping of UrlEncode, with the blank written as the caller needs it.
std::string Escape(std::string_view bytes, std::string_view blank)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        // Plain char may be signed; without the cast a byte such as 0xC3 would be negative and c
        // >> 4 would index outside hex.
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            out += blank;
        } else if (KeptInUrl(c)) {
            out += ch;
        } else {
            // The high half of the byte comes first: "/" is 0x2F and becomes "%2f".
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The charset parameter of a Content-Type value, lower case; "" when there is none.
std::string CharsetOf(std::string_view contentType)
{
    std::string lower;
    for (const char c : contentType) lower += Lower(c);
    const std::size_t at = lower.find("charset=");
    if (at == std::string::npos) return {};
    // With no ";" after the charset, find gives npos and the count is huge, which substr cuts to
    // the end of the text. In 'text/html; charset="GBK"' the match is at 11, the value starts at
    // 19, and stripping the quotes leaves gbk.
    std::string value = lower.substr(at + 8, lower.find(';', at) - (at + 8));
    while (!value.empty() && (value.back() == ' ' || value.back() == '"' || value.back() == '\'')) value.pop_back();
    while (!value.empty() && (value.front() == ' ' || value.front() == '"' || value.front() == '\'')) value.erase(0, 1);
    return value;
}

std::string SanitizeUtf8(const std::string& bytes)
{
    if (Velmora::Base::IsValidUtf8(bytes)) return bytes;
    return Velmora::Base::ToUtf8(Velmora::Base::CodePoints(bytes));
}

// The reply body as UTF-8 text, decoded from the charset the reply names (UTF-8 when it names
// none or one this system does not know); undecodable bytes become U+FFFD.
std::string DecodeBody(const std::string& bytes, std::string_view contentType)
{
    const std::string charset = CharsetOf(contentType);
    if (charset.empty() || charset == "utf-8" || charset == "utf8") return SanitizeUtf8(bytes);
    const iconv_t cd = iconv_open("UTF-8", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return SanitizeUtf8(bytes);
    std::string out;
    char buffer[4096];
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* o = buffer;
        std::size_t oLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buffer, static_cast<std::size_t>(o - buffer));
        // E2BIG only means that the buffer is full: its bytes are already appended, and the next
        // round goes on from the moved input pointer. Any other error is a bad or cut-off
        // sequence, so one byte is skipped for one U+FFFD; without that step the loop would meet
        // the same byte forever.
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            out += "\xEF\xBF\xBD";
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

struct Exchange {
    std::optional<Response> response;
};

void Report(const Response& r, const std::string& url, const ToolEvent<std::string>& handler, bool logsStatus)
{
    // Only status 200 gives a true flag. A 204 gives false with the decoded body, a 404 gives
    // false with "HTTP error 404", and an exchange that never completed gives false with the
    // engine's error text.
    if (r.completed && r.status < 400) {
        const std::string text = DecodeBody(r.body, r.contentType);
        if (r.status != 200 && logsStatus) LogTool::Norm(std::to_string(r.status));
        if (handler) handler(r.status == 200, text);
        return;
    }
    const std::string failure = r.completed ? "HTTP error " + std::to_string(r.status) : r.error;
    LogTool::Norm("request to " + url + " failed: " + failure);
    if (handler) handler(false, failure);
}

// The request task: sends inside the call, then waits frame by frame for the exchange. Stopping
// the routine frees its exchange record, which drops the request uncalled.
Engine::Routine RequestTask(std::shared_ptr<Exchange> exchange, Request request, ToolEvent<std::string> handler,
                            bool logsStatus)
{
    // The callback gets a plain pointer because a shared one would keep the record alive after the
    // routine is stopped, and the request would then not be dropped.
    Exchange* record = exchange.get();
    // Copied before the request is moved away, as Report names the address when it logs a failure.
    const std::string url = request.url;
    Engine::Http::Send(std::move(request), exchange, [record](const Response& r) { record->response = r; });
    // A named awaiter: GCC 12 destroys a temporary in a co_await expression twice.
    Engine::WaitUntil arrived{[record] { return record->response.has_value(); }};
    co_await arrived;
    Report(*record->response, url, handler, logsStatus);
}

void Start(Engine::Component& behaviour, Request request, ToolEvent<std::string> handler, bool logsStatus)
{
    behaviour.StartCoroutine(
        RequestTask(std::make_shared<Exchange>(), std::move(request), std::move(handler), logsStatus));
}

// Shared by both POST forms, so that the same reply limit holds for each.
Request Post(std::string url, std::string body)
{
    Request r;
    r.method = Request::Method::Post;
    r.url = std::move(url);
    r.body = std::move(body);
    r.maxBody = NetworkTool::DocumentBytes;
    return r;
}

std::function<LocalNetwork()>& NetworkSource()
{
    // Built on the first call, so it can be used even while other static objects are still being
    // set up.
    static std::function<LocalNetwork()> source;
    return source;
}

LocalNetwork SystemNetwork()
{
    LocalNetwork net;
    // IPv6 counts as supported when the system lets such a socket be created; nothing is sent
    // through it.
    if (const int probe = ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0); probe >= 0) {
        net.supportsIPv6 = true;
        ::close(probe);
    }
    ifaddrs* list = nullptr;
    // On failure the list of interfaces stays empty, but the IPv6 answer found above is kept.
    if (::getifaddrs(&list) != 0) return net;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        if (!a->ifa_name) continue;
        LocalNetwork::Interface* iface = nullptr;
        // The system lists one entry per address, so an interface with an IPv4 and an IPv6 address
        // comes twice and is merged here by name. The search starts afresh for each entry because
        // emplace_back may move the elements and leave an older pointer dangling.
        for (auto& known : net.interfaces)
            if (known.name == a->ifa_name) iface = &known;
        if (!iface) iface = &net.interfaces.emplace_back(LocalNetwork::Interface{a->ifa_name, {}});
        // An entry may carry no address; its interface has been listed by now, just without one.
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        char text[INET6_ADDRSTRLEN] = {};
        const void* raw = nullptr;
        if (family == AF_INET) raw = &reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr;
        else if (family == AF_INET6) raw = &reinterpret_cast<const sockaddr_in6*>(a->ifa_addr)->sin6_addr;
        // Families other than IPv4 and IPv6 leave raw null and add nothing.
        if (raw && ::inet_ntop(family, raw, text, sizeof text)) iface->addresses.push_back({family, text});
    }
    ::freeifaddrs(list);
    return net;
}

} // namespace

void WebForm::AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

void WebForm::AddField(std::string name, std::int32_t value) { AddField(std::move(name), std::to_string(value)); }

void NetworkTool::AsyncGet(Engine::Component& behaviour, std::string url, ToolEvent<std::string> handler,
                           std::chrono::milliseconds timeout, std::size_t maxBody)
{
    Request r;
    r.url = std::move(url);
    r.timeout = timeout;
    r.maxBody = maxBody;
    Start(behaviour, std::move(r), std::move(handler), true);
}

void NetworkTool::AsyncPost(Engine::Component& behaviour, std::string url, const WebForm& form,
                            ToolEvent<std::string> handler)
{
    std::string body;
    for (const auto& [name, value] : form.Fields()) {
        // Names and values are escaped, so "&" and "=" in the body come only from this loop: the
        // value "a&b" is sent as "a%26b".
        if (!body.empty()) body += '&';
        body += Escape(name, "%20") + "=" + Escape(value, "%20");
    }
    Start(behaviour, Post(std::move(url), std::move(body)), std::move(handler), false);
}

void NetworkTool::AsyncPost(Engine::Component& behaviour, std::string url, std::string_view data,
                            ToolEvent<std::string> handler)
{
    // The text is escaped as a whole, separators included: "a=1" is sent as "a%3d1".
    Request request = Post(std::move(url), Escape(data, "%20"));
    // No body, and so no type for one.
    if (data.empty()) request.contentType.clear();
    Start(behaviour, std::move(request), std::move(handler), false);
}

std::string NetworkTool::UrlEncode(std::string_view info) { return Escape(info, "+"); }

std::string NetworkTool::GetIPAddr(int family)
{
    // The first match in the system's order wins, and each call queries the network anew.
    for (const auto& iface : QueryNetwork().interfaces)
        for (const auto& address : iface.addresses)
            if (address.family == family) return address.text;
    return {};
}

std::string NetworkTool::GetIPv4() { return GetIPAddr(AF_INET); }

std::string NetworkTool::GetIPv6() { return GetIPAddr(AF_INET6); }

LocalNetwork NetworkTool::QueryNetwork()
{
    const auto& source = NetworkSource();
    return source ? source() : SystemNetwork();
}

void NetworkTool::SetNetworkSource(std::function<LocalNetwork()> source) { NetworkSource() = std::move(source); }
