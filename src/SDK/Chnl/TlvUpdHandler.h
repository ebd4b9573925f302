#pragma once
// The built-in update notice service ("upd"). Its start fetches the oldest and newest versions
// of this game on this channel; invoking it shows at most one dialog: below the oldest version
// the forced dialog, which never completes; below a newest version not announced before, the
// optional notice, which completes when closed; else nothing. The newest version announced is
// kept under the settings key "save" names.
#include <optional>
#include <string>

#include "SDK/Base/UpdHandler.h"
#include "SDK/Chnl/UpdData.h"
#include "SDK/Tool/FormTool.h"

namespace Talvek::SDK {

class TlvUpdHandler : public UpdHandler {
public:
    static constexpr const char* ForceTemplate = "Prefab/FupdForm";
    static constexpr const char* NoticeTemplate = "Prefab/NupdForm";

    void Init(const Velmora::Base::Table& args) override;
    void Call() override;
    void Parse(const std::string& data) override;

    const std::optional<UpdData>& upd_data() const { return _upd_data; }
    Engine::GameObject* use_form() const { return _use_form.Get(); }

private:
    void CloseHandle();

    std::string save;
    std::optional<UpdData> _upd_data;
    ShownForm _use_form;
};

} // namespace Talvek::SDK
