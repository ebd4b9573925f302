#include "Scripts/SchoolNameRule.h"

#include "Scripts/Base/Utf.h"
#include "Scripts/CreateManager.h"

SchoolNameRule SchoolNameRule::Check(std::string_view name, const std::string* current)
{
    if (name.empty()) return {"请先输入名称！", false};
    if (!Velmora::Base::IsBasicPlaneOnly(name)) return {"名称不能包含表情！", true};
    if (current && std::string(name) + CreateManager::Suffix == *current) return {"名字没有变化！", false};
    if (Velmora::Base::Utf16Length(name) > CreateManager::MaxNameUnits) return {"名称超过限制！", false};
    return {};
}

std::string SchoolNameRule::Trim(std::string_view text)
{
    constexpr std::string_view ideographic = "\xE3\x80\x80";
    constexpr std::string_view ascii = " \t\r\n";
    for (bool cut = true; cut;) {
        cut = false;
        if (!text.empty() && ascii.find(text.front()) != std::string_view::npos) {
            text.remove_prefix(1);
            cut = true;
        } else if (text.starts_with(ideographic)) {
            text.remove_prefix(ideographic.size());
            cut = true;
        }
        if (!text.empty() && ascii.find(text.back()) != std::string_view::npos) {
            text.remove_suffix(1);
            cut = true;
        } else if (text.ends_with(ideographic)) {
            text.remove_suffix(ideographic.size());
            cut = true;
        }
    }
    return std::string(text);
}
