/*
 * Builds a recommendation record from a parsed table, giving up at the first test that fails:
 * members present, integer priority, web address.
 */
#include "SDK/Chnl/RecData.h"

#include "Engine/Url.h"
#include "SDK/Tool/LogTool.h"
#include "SDK/Tool/ReplyTool.h"

namespace Talvek::SDK {

std::optional<RecData> RecData::Parse(const Velmora::Base::Table& table)
{
    if (!ReplyTool::HasAll(table, {"url", "name", "icon", "code", "desc", "prio"})) return std::nullopt;
    RecData data;
    try {
        // The sign is not tested here: a priority of 0 or -1 parses, and RecForm::RandSort leaves
        // the record out.
        data.prio = Velmora::Base::ValueToInt32(table["prio"]);
    } catch (const Velmora::Base::ValueError& ex) {
        LogTool::Error(std::string("[RecData] ") + ex.what());
        return std::nullopt;
    }
    data.url = ReplyTool::Text(table, "url");
    // Tested before the record exists, as RecPage::DownClick opens the address as stored.
    if (!Engine::Url::IsWebAddress(data.url)) {
        LogTool::Error("[RecData] a download page that is not an http(s) address is not offered");
        return std::nullopt;
    }
    data.name = ReplyTool::Text(table, "name");
    data.icon = ReplyTool::Text(table, "icon");
    data.code = ReplyTool::Text(table, "code");
    data.desc = ReplyTool::Text(table, "desc");
    return data;
}

} // namespace Talvek::SDK
