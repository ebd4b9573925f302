/*
 * Builds a link record from a parsed table; three members are required, while a missing "path"
 * leaves an empty string, for which the row hides its jump control.
 */
#include "SDK/Chnl/LinkData.h"

#include "SDK/Tool/ReplyTool.h"

namespace Talvek::SDK {

std::optional<LinkData> LinkData::Parse(const Velmora::Base::Table& table)
{
    if (!ReplyTool::HasAll(table, {"name", "icon", "key"})) return std::nullopt;
    LinkData data;
    data.name = ReplyTool::Text(table, "name");
    data.icon = ReplyTool::Text(table, "icon");
    data.key = ReplyTool::Text(table, "key");
    if (ReplyTool::HasAll(table, {"path"})) data.path = ReplyTool::Text(table, "path");
    return data;
}

} // namespace Talvek::SDK
