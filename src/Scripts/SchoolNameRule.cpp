#include "Scripts/SchoolNameRule.h"

#include "Scripts/Base/Utf.h"
#include "Scripts/CreateManager.h"

SchoolNameRule SchoolNameRule::Check(std::string_view typed, const std::string* current)
{
    if (typed.find_first_not_of(" \t\r\n\u3000") == std::string_view::npos) return {"请先输入名称！", false};
    if (!Velmora::Base::IsBasicPlaneOnly(typed)) return {"名称不能包含表情！", true};
    if (current && std::string(typed) + CreateManager::Suffix == *current) return {"名字没有变化！", false};
    if (Velmora::Base::Utf16Length(typed) > CreateManager::MaxNameUnits) return {"名称超过限制！", false};
    return {};
}
