#include "SDK/Chnl/TlvLoginHandler.h"

#include "Engine/Device.h"
#include "Engine/Settings.h"

namespace Talvek::SDK {

void TlvLoginHandler::Init(const Velmora::Base::Table& args)
{
    save = Arg(args, "save");
    Back();
}

void TlvLoginHandler::Call()
{
    // The device id is the installation's random one, never a hardware id; an empty stored text
    // is no identity and is replaced.
    std::string id = Engine::Settings::GetString(save);
    if (id.empty()) {
        id = Engine::Device::UniqueIdentifier();
        Engine::Settings::SetString(save, id);
        Engine::Settings::Save();
    }
    LoginData().Set("", "", "", id, id + "_" + Engine::Device::PackageName(), id + "_" + CompanyName);
    Back();
}

} // namespace Talvek::SDK
