#include "SDK/Chnl/TlvAgrtHandler.h"

#include <string>

#include "Engine/GameObject.h"
#include "Engine/Settings.h"
#include "SDK/Base/NetHandler.h"
#include "SDK/Chnl/AgrtForm.h"
#include "SDK/SdkError.h"

namespace Talvek::SDK {

void TlvAgrtHandler::Init(const Velmora::Base::Table& args)
{
    save_key = Arg(args, "save");
    _priv_url = Arg(args, "priv");
    _serv_url = Arg(args, "serv");
    Back();
}

std::string TlvAgrtHandler::PrivUrl() const { return NetHandler::ServiceAddress(_priv_url); }
std::string TlvAgrtHandler::ServUrl() const { return NetHandler::ServiceAddress(_serv_url); }

void TlvAgrtHandler::Call()
{
    if (Engine::Settings::GetInt(save_key, 0) == 1) {
        Back();
        return;
    }
    Engine::GameObject* form = FormTool::Show(FormTemplate);
    _agrt_form.Set(form);
    auto* agrt = form->GetComponent<AgrtForm>();
    if (!agrt) {
        // Nobody could agree to this dialog, and play must not begin without the consent: a
        // damaged installation, which stops start-up as a faulty platform configuration does.
        _agrt_form.Close();
        throw SdkError(std::string(FormTemplate) + ": the agreement template has no AgrtForm");
    }
    agrt->AppendUrl("privacy", PrivUrl());
    agrt->AppendUrl("service", ServUrl());
    agrt->SetAgree([this] { CallHandle(); });
}

void TlvAgrtHandler::CallHandle()
{
    _agrt_form.Close();
    Engine::Settings::SetInt(save_key, 1);
    Engine::Settings::Save();
    Back();
}

} // namespace Talvek::SDK
