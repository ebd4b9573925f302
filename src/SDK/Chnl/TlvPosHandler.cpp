/*
 * Init starts the fetch and Parse stores the reply. The four texts are written by one Set call
 * after all of them are known to be present, so a partial reply never mixes with the earlier
 * position.
 */
#include "SDK/Chnl/TlvPosHandler.h"

#include "SDK/Tool/LogTool.h"
#include "SDK/Tool/ReplyTool.h"

namespace Talvek::SDK {

void TlvPosHandler::Init(const Velmora::Base::Table& args)
{
    url = Arg(args, "url");
    StartCoroutine(Get(url));
}

void TlvPosHandler::Parse(const std::string& data)
{
    const auto doc = ReplyTool::Object(data);
    if (!doc || !ReplyTool::HasAll(*doc, {"ip", "city", "region", "country"})) {
        LogTool::Warn("[TlvPosHandler] position document incomplete; position unchanged");
        return;
    }
    using ReplyTool::Text;
    PosData().Set(Text(*doc, "ip"), Text(*doc, "city"), Text(*doc, "region"), Text(*doc, "country"));
}

} // namespace Talvek::SDK
