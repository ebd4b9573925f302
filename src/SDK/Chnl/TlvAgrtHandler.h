#pragma once
// The built-in agreement service ("agrt"): the addresses of the privacy policy and the terms of
// service, and, when invoked, the agreement dialog until the player agrees. The acceptance is the
// integer 1 under the settings key named by "save"; refusing quits and stores nothing.
#include <string>

#include "SDK/Base/AgrtHandler.h"
#include "SDK/Tool/FormTool.h"

namespace Talvek::SDK {

class TlvAgrtHandler : public AgrtHandler {
public:
    static constexpr const char* FormTemplate = "Prefab/AgrtForm";

    void Init(const Velmora::Base::Table& args) override;
    // SdkError, storing nothing, when the template has no AgrtForm.
    void Call() override;
    // The "sdk.chnl" addresses are paths on the service host (see NetHandler::ServiceAddress).
    std::string PrivUrl() const override;
    std::string ServUrl() const override;

    Engine::GameObject* agrt_form() const { return _agrt_form.Get(); }

private:
    void CallHandle();

    std::string _priv_url;
    std::string _serv_url;
    std::string save_key;
    ShownForm _agrt_form;
};

} // namespace Talvek::SDK
