#pragma once
// Web requests of the game and local address queries. A request runs as a routine of the calling
// component: it is sent inside the call, and its handler runs on the main thread in a later frame,
// once, unless the component's object is deactivated or destroyed first (then never).
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class Component;
}

// The completion of a web request (and of the screen capture): a success flag and the data.
template <typename T>
using ToolEvent = std::function<void(bool flag, T data)>;

// Ordered fields of a form POST; integers are sent as their decimal text.
class WebForm {
public:
    void AddField(std::string name, std::string value);
    void AddField(std::string name, std::int32_t value);
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return fields_; }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

// The device's network interfaces in the system's order, each with its unicast addresses in
// order (family AF_INET or AF_INET6, standard text form).
struct LocalNetwork {
    struct Address {
        int family = 0;
        std::string text;
    };
    struct Interface {
        std::string name;
        std::vector<Address> addresses;
    };
    bool supportsIPv6 = false;
    std::vector<Interface> interfaces;
};

class NetworkTool {
public:
    NetworkTool() = delete;

    // The longest reply read by default: a document of a few dozen short members, with room to
    // spare. A longer one fails as it arrives, so that no server can cost a frame with its length.
    static constexpr std::size_t DocumentBytes = 64 * 1024;

    // Every request has a 30-second limit on the whole exchange (a GET may name another, and the
    // longest reply it reads). handler may be empty.
    static void AsyncGet(Engine::Component& behaviour, std::string url, ToolEvent<std::string> handler,
                         std::chrono::milliseconds timeout = std::chrono::seconds(30),
                         std::size_t maxBody = DocumentBytes);
    static void AsyncPost(Engine::Component& behaviour, std::string url, const WebForm& form,
                          ToolEvent<std::string> handler);
    // The text is escaped into the body; an empty text sends no body and no Content-Type.
    static void AsyncPost(Engine::Component& behaviour, std::string url, std::string_view data,
                          ToolEvent<std::string> handler);

    // Escapes text for a URL query: UTF-8 bytes, a blank as "+", lower-case "%xx" for the rest
    // outside letters, digits and ( ) * - . _ ~.
    static std::string UrlEncode(std::string_view info);

    // The first local unicast address of the family (AF_INET, AF_INET6) over all interfaces, or "".
    static std::string GetIPAddr(int family);
    static std::string GetIPv4();
    static std::string GetIPv6();

    // What the system reports now; tests replace the source, an empty function restores it.
    static LocalNetwork QueryNetwork();
    static void SetNetworkSource(std::function<LocalNetwork()> source);
};
