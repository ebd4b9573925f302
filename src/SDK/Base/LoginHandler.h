#pragma once
// The login service: the player's identity at the channel.
#include "SDK/Base/NetHandler.h"

#include "SDK/Base/LoginData.h"

namespace Talvek::SDK {

class LoginHandler : public NetHandler {
public:
    SDK::LoginData& LoginData() { return login_data; }
    const SDK::LoginData& LoginData() const { return login_data; }

private:
    SDK::LoginData login_data;
};

} // namespace Talvek::SDK
