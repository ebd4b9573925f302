#include "FuzzSaveCompare.h"

#include "Scripts/Base/SafeMath.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/ConfManager.h"

namespace Fuzz {

std::string SavedAgainDiffers(const std::string& first, const std::string& second)
{
    Velmora::Base::Table expected = Velmora::Base::ParseJson(first);
    const std::int32_t area_init = Velmora::Conf::ConfManager::Instance().SchoolParam("AreaInit");
    Velmora::Base::Value& area = expected["school"]["area"];
    // As the stage restores: only a school below "AreaInit" gains it, and only land above 0 is added.
    const bool gains = area.is_number_integer() && area.get<std::int32_t>() < area_init && area_init > 0;
    // Without land to add, the second text is the first byte for byte.
    if (!gains && first == second) return {};
    if (gains) area = Velmora::Base::SatAdd(area.get<std::int32_t>(), area_init);
    const Velmora::Base::Table saved = Velmora::Base::ParseJson(second);
    if (gains && saved == expected) return {};
    const Velmora::Base::Table patch = Velmora::Base::Table::diff(expected, saved);
    return "a save restored and saved again differs from it" +
           (patch.empty() ? std::string(" in its bytes") : ": " + patch.dump());
}

} // namespace Fuzz
