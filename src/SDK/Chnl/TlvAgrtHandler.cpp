#include "SDK/Chnl/TlvAgrtHandler.h"

#include <exception>

#include "Engine/GameObject.h"
#include "Engine/Settings.h"
#include "SDK/Base/NetHandler.h"
#include "SDK/Chnl/AgrtForm.h"
#include "SDK/Tool/LogTool.h"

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
        // A dialog nobody can agree to would hold start-up for good: the step completes, as the
        // other services' do on a broken dialog, and nothing is stored, so it is asked again.
        LogTool::Error("[TlvAgrtHandler] the agreement template has no AgrtForm");
        _agrt_form.Close();
        Back();
        return;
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
