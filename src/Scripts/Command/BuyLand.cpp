#include "Scripts/Command/BuyLand.h"

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

Verdict BuyLand::Judge(const Data::SchoolInfo&) const
{
    const int* price = Conf::ConfManager::Instance().SchoolAreas.find(_area);
    if (!price || *price < 0 || _area <= 0) return Verdict::Refuse(Refusal::DataError);
    return Verdict::Allow(*price);
}

void BuyLand::Change(Data::SchoolInfo& school) { school.IncreaseArea(_area); }

} // namespace Velmora::Command
