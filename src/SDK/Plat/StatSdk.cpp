/*
 * Owns the installed analytics SDK in a function-local static, created on first use, so Current()
 * has a working object even when Install() was not called.
 */
#include "SDK/Plat/StatSdk.h"

namespace Talvek::SDK {
namespace {

class DesktopStat : public StatSdk {
public:
    void Start(const std::string&, const std::string&) override {}
    void Event(const std::string&) override {}
    void Event(const std::string&, const std::string&) override {}
    void PageBegin(const std::string&) override {}
    void PageEnd(const std::string&) override {}
};

std::unique_ptr<StatSdk>& Installed()
{
    static std::unique_ptr<StatSdk> sdk = std::make_unique<DesktopStat>();
    return sdk;
}

} // namespace

StatSdk& StatSdk::Current() { return *Installed(); }

// Destroys the SDK it replaces; fetch Current() again afterwards instead of keeping the reference.
void StatSdk::Install(std::unique_ptr<StatSdk> sdk)
{
    Installed() = sdk ? std::move(sdk) : std::make_unique<DesktopStat>();
}

} // namespace Talvek::SDK
