#pragma once
// The store's anti-addiction service: the player's id there and whether the check passed.
#include "SDK/Base/ServHandler.h"

#include <string>
#include <utility>

namespace Talvek::SDK {

class FcmHandler : public ServHandler {
public:
    const std::string& UserId() const { return user_id; }
    void SetUserId(std::string id) { user_id = std::move(id); }
    bool Complianced() const { return _complianced; }

protected:
    bool _complianced = false;

private:
    std::string user_id;
};

} // namespace Talvek::SDK
