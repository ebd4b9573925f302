#include "SDK/Plat/StoreSdk.h"

namespace Talvek::SDK {
namespace {

class DesktopStore : public StoreSdk {
public:
    void StartAntiAddiction(const std::string&, bool, std::shared_ptr<Listener> listener) override
    {
        // Runs inside StartAntiAddiction, so the caller's state must be ready before it makes that
        // call; listener must not be null.
        listener->OnSucceed("");
    }
};

std::unique_ptr<StoreSdk>& Installed()
{
    static std::unique_ptr<StoreSdk> sdk = std::make_unique<DesktopStore>();
    return sdk;
}

} // namespace

StoreSdk& StoreSdk::Current() { return *Installed(); }

void StoreSdk::Install(std::unique_ptr<StoreSdk> sdk)
{
    Installed() = sdk ? std::move(sdk) : std::make_unique<DesktopStore>();
}

} // namespace Talvek::SDK
