/*
 * Stores a single completion callback per service, which Back consumes; starting or invoking the
 * service again replaces one still waiting.
 */
#include "SDK/Base/ServHandler.h"

#include <utility>

#include "SDK/SdkError.h"

namespace Talvek::SDK {

void ServHandler::Back()
{
    ServCallback callback = std::exchange(back, nullptr);
    if (callback) callback();
}

void ServHandler::Init(ChnlControl* ctrl, const Velmora::Base::Table& args, ServCallback callback)
{
    // Both fields are set before Init(args), since a service may use the registry or call Back
    // before that returns.
    chnl_ctrl = ctrl;
    back = std::move(callback);
    Init(args);
}

void ServHandler::Call(ServCallback callback)
{
    back = std::move(callback);
    Call();
}

std::string ServHandler::Arg(const Velmora::Base::Table& args, std::string_view name)
{
    const Velmora::Base::Value* value = Velmora::Base::Find(args, name);
    // Numbers and booleans are accepted and come back as text.
    if (!value || value->is_null() || value->is_object() || value->is_array())
        throw SdkError("sdk.chnl: service entry lacks \"" + std::string(name) + "\"");
    return Velmora::Base::ValueToText(*value);
}

} // namespace Talvek::SDK
