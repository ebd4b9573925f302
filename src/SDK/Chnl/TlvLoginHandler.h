#pragma once
// The built-in login service ("login"): a stable identity from the device's random id, fixed by
// the first invocation and kept in the settings store under the key "save" names.
#include <string>

#include "SDK/Base/LoginHandler.h"

namespace Talvek::SDK {

class TlvLoginHandler : public LoginHandler {
public:
    // The maker the union id is scoped to.
    static constexpr const char* CompanyName = "Talvek";

    void Init(const Velmora::Base::Table& args) override;
    void Call() override;

private:
    std::string save;
};

} // namespace Talvek::SDK
