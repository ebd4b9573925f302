#include "Scripts/Command/BuyLand.h"

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

Verdict BuyLand::Judge(const Data::SchoolInfo&) const
{
    // A step the table lacks, or one with a negative price, is the expansion screen's data error.
    const int* price = Conf::ConfManager::Instance().SchoolAreas.find(_area);
    if (!price || *price < 0) return Verdict::Refuse(Refusal::DataError);
    return Verdict::Allow(*price);
}

// A step of no land or less is paid for and adds nothing: IncreaseArea refuses it.
void BuyLand::Change(Data::SchoolInfo& school) { school.IncreaseArea(_area); }

} // namespace Velmora::Command
