#include "Scripts/Command/HoldActivity.h"

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/ActivityInfo.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

Verdict HoldActivity::Judge(const Data::SchoolInfo&) const
{
    if (!Conf::ConfManager::Instance().SchoolActives.find(_id)) return Verdict::Refuse(Refusal::DataError);
    return Verdict::Allow(_fee);
}

void HoldActivity::Change(Data::SchoolInfo& school) { school.ActivityInfo().SetActive(_id, Data::ActivityHold::Hold); }

} // namespace Velmora::Command
