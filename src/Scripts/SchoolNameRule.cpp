#include "Scripts/SchoolNameRule.h"

#include "Scripts/Base/Utf.h"
#include "Scripts/CreateManager.h"

namespace {

// Blanks alone (ASCII white space, the ideographic space) are no name: they would make a school
// called by its suffix alone.
bool OnlyBlanks(std::string_view text)
{
    constexpr std::string_view ideographic = "\xE3\x80\x80";
    constexpr std::string_view ascii = " \t\r\n";
    while (!text.empty()) {
        if (ascii.find(text.front()) != std::string_view::npos) text.remove_prefix(1);
        else if (text.starts_with(ideographic)) text.remove_prefix(ideographic.size());
        else return false;
    }
    return true;
}

} // namespace

SchoolNameRule SchoolNameRule::Check(std::string_view name, const std::string* current)
{
    if (OnlyBlanks(name)) return {"请先输入名称！", false};
    if (!Velmora::Base::IsBasicPlaneOnly(name)) return {"名称不能包含表情！", true};
    if (current && std::string(name) + CreateManager::Suffix == *current) return {"名字没有变化！", false};
    if (Velmora::Base::Utf16Length(name) > CreateManager::MaxNameUnits) return {"名称超过限制！", false};
    return {};
}
