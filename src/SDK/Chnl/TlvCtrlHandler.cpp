/*
 * Init starts the download of the switch document, and Parse applies a document as a whole or not
 * at all. The values reach CtrlData through a single Set, after the checks have passed.
 */
#include "SDK/Chnl/TlvCtrlHandler.h"

#include "SDK/Tool/LogTool.h"
#include "SDK/Tool/ReplyTool.h"

namespace Talvek::SDK {

void TlvCtrlHandler::Init(const Velmora::Base::Table& args)
{
    url = Arg(args, "url");
    StartCoroutine(Get(GameQuery(url)));
}

void TlvCtrlHandler::Parse(const std::string& data)
{
    const auto doc = ReplyTool::Object(data);
    const Velmora::Base::Table* switches = doc ? ReplyTool::ObjectData(*doc) : nullptr;
    if (!switches || !ReplyTool::HasAll(*switches, {"pay_flag", "ads_flag", "shr_flag", "save_url", "rank_url"})) {
        LogTool::Warn("[TlvCtrlHandler] switch document incomplete; switches unchanged");
        return;
    }
    try {
        // An integer above 0 means on: 1 and 2 switch on, 0 and -1 switch off.
        const auto flag = [&](const char* key) { return Velmora::Base::ValueToInt32((*switches)[key]) > 0; };
        // The flags are read into locals first, so a bad third flag throws before the first two
        // could take effect.
        const bool pay = flag("pay_flag");
        const bool ads = flag("ads_flag");
        const bool shr = flag("shr_flag");
        CtrlData().Set(pay, ads, shr, ReplyTool::Text(*switches, "save_url"), ReplyTool::Text(*switches, "rank_url"));
    } catch (const std::exception& ex) {
        LogTool::Error(std::string("[TlvCtrlHandler] switch document not read: ") + ex.what());
    }
}

} // namespace Talvek::SDK
