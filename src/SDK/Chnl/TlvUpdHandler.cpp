/*
 * Init clears the version record and requests a new one, Parse fills it in, and Call decides from
 * it which dialog to show. Without a record Call completes at once, so a failed fetch holds nobody
 * up.
 */
#include "SDK/Chnl/TlvUpdHandler.h"

#include "Engine/GameObject.h"
#include "Engine/Settings.h"
#include "SDK/Chnl/NupdForm.h"
#include "SDK/Tool/LogTool.h"
#include "SDK/Tool/ReplyTool.h"

namespace Talvek::SDK {

void TlvUpdHandler::Init(const Velmora::Base::Table& args)
{
    url = Arg(args, "url");
    save = Arg(args, "save");
    _upd_data.reset();
    StartCoroutine(Get(GameQuery(url)));
}

void TlvUpdHandler::Parse(const std::string& data)
{
    const auto doc = ReplyTool::Object(data);
    const Velmora::Base::Table* record = doc ? ReplyTool::ObjectData(*doc) : nullptr;
    if (!record) {
        LogTool::Warn("[TlvUpdHandler] version document has no \"data\" object");
        return;
    }
    // A record that UpdData rejects leaves this empty, which Call treats like no reply.
    _upd_data = UpdData::Parse(*record);
}

void TlvUpdHandler::Call()
{
    if (!_upd_data) {
        Back();
        return;
    }
    // Read before the store is overwritten, because the notice test below needs the earlier value.
    // With "1.2.0" stored and "1.3.0" fetched, the notice can show now; the next call reads
    // "1.3.0" and skips it.
    const std::string announced = Engine::Settings::GetString(save);
    if (announced != _upd_data->VerNew()) {
        Engine::Settings::SetString(save, _upd_data->VerNew());
        Engine::Settings::Save();
    }
    // Tested before the notice and without regard to announced, so the forced dialog returns on
    // every call while the running version is too old.
    if (_upd_data->ForceUpd()) {
        Engine::GameObject* form = FormTool::Show(ForceTemplate);
        _use_form.Set(form);
        if (auto* fupd = form->GetComponent<FupdForm>()) fupd->ShowData(*_upd_data);
        return;
    }
    if (announced != _upd_data->VerNew() && _upd_data->NeedUpd()) {
        Engine::GameObject* form = FormTool::Show(NoticeTemplate);
        _use_form.Set(form);
        auto* nupd = form->GetComponent<NupdForm>();
        if (!nupd) {
            // A notice nobody can close would hold start-up for good.
            LogTool::Error("[TlvUpdHandler] the notice template has no NupdForm");
            CloseHandle();
            return;
        }
        nupd->SetClose([this] { CloseHandle(); });
        nupd->ShowData(*_upd_data);
        return;
    }
    Back();
}

void TlvUpdHandler::CloseHandle()
{
    _use_form.Close();
    Back();
}

} // namespace Talvek::SDK
