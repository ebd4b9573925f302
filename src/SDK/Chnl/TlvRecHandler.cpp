#include "SDK/Chnl/TlvRecHandler.h"

#include "SDK/Plat/PlatGeneric.h"

namespace Talvek::SDK {

// A game the player already has is not recommended.
bool TlvRecHandler::Keep(const RecData& data) const { return PlatGeneric::CheckApp(data.code) <= 0; }

} // namespace Talvek::SDK
