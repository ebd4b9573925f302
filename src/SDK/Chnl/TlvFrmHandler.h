#pragma once
// The built-in forum service ("frm"): invoking it opens the forum page "url" in the desktop's
// browser (http and https only, never through a shell).
#include "SDK/Base/FrmHandler.h"

namespace Talvek::SDK {

class TlvFrmHandler : public FrmHandler {
public:
    void Init(const Velmora::Base::Table& args) override;
    void Call() override;
};

} // namespace Talvek::SDK
