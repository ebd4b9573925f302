/*
 * Starts the analytics SDK in Init and then passes events and page notices straight to it. Init
 * reports completion through Back even when the start throws a standard exception, so the later
 * calls do not depend on a successful start.
 */
#include "SDK/Chnl/ServiceStatHandler.h"

#include <exception>

#include "Engine/Log.h"
#include "SDK/ChnlControl.h"
#include "SDK/Plat/StatSdk.h"

namespace Talvek::SDK {

void ServiceStatHandler::Init(const Velmora::Base::Table& args)
{
    key = Arg(args, "key");
    try {
        // The channel is passed as text, "0" while chnl_ctrl is null.
        StatSdk::Current().Start(key, std::to_string(chnl_ctrl ? chnl_ctrl->Chnl() : 0));
    } catch (const std::exception& ex) {
        Engine::Log(Engine::LogLevel::Error, std::string("[ServiceStatHandler] analytics not started: ") + ex.what());
    }
    // Statistics are never worth holding start-up for, started or not.
    Back();
}

void ServiceStatHandler::AppendStat(const std::string& k) { StatSdk::Current().Event(k); }
void ServiceStatHandler::AppendStat(const std::string& k, int value)
{
    // Events carry their value as text, so 5 is sent as "5".
    StatSdk::Current().Event(k, std::to_string(value));
}
void ServiceStatHandler::AppendStat(const std::string& k, const std::string& value)
{
    StatSdk::Current().Event(k, value);
}
void ServiceStatHandler::OpenPanel(const std::string& panel_name) { StatSdk::Current().PageBegin(panel_name); }
void ServiceStatHandler::ClosePanel(const std::string& panel_name) { StatSdk::Current().PageEnd(panel_name); }

} // namespace Talvek::SDK
