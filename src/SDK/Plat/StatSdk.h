#pragma once
// The analytics SDK as the statistics service sees it: a start with the app key and the channel,
// custom events with or without a value, and page begin and end by name. The desktop build
// sends no analytics: its stand-in accepts every call and keeps and sends nothing. Tests install
// a scripted SDK.
#include <memory>
#include <string>

namespace Talvek::SDK {

class StatSdk {
public:
    virtual ~StatSdk() = default;
    virtual void Start(const std::string& app_key, const std::string& channel) = 0;
    virtual void Event(const std::string& key) = 0;
    virtual void Event(const std::string& key, const std::string& value) = 0;
    virtual void PageBegin(const std::string& name) = 0;
    virtual void PageEnd(const std::string& name) = 0;

    static StatSdk& Current();
    // Replaces the SDK; null restores the desktop stand-in.
    static void Install(std::unique_ptr<StatSdk> sdk);
};

} // namespace Talvek::SDK
