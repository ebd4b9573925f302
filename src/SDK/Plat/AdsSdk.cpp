#include "SDK/Plat/AdsSdk.h"

namespace Talvek::SDK {
namespace {

constexpr const char* NoNetwork = "no ad network on the desktop";

class DesktopAds : public AdsSdk {
public:
    void Start(const Config&, StartNotice notice) override { notice(false, NoNetwork); }
    void Load(const Slot&, LoadListener listener) override { listener.error(NoNetwork); }
};

std::unique_ptr<AdsSdk>& Installed()
{
    static std::unique_ptr<AdsSdk> sdk = std::make_unique<DesktopAds>();
    return sdk;
}

} // namespace

AdsSdk& AdsSdk::Current() { return *Installed(); }

void AdsSdk::Install(std::unique_ptr<AdsSdk> sdk)
{
    // The previous SDK is destroyed here, so a reference kept from Current() dangles.
    Installed() = sdk ? std::move(sdk) : std::make_unique<DesktopAds>();
}

} // namespace Talvek::SDK
