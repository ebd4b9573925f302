#include "Scripts/Command/ShareReward.h"

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Conf/SchoolLevel.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

namespace {

const Conf::SchoolLevel* LevelRow(const Data::SchoolInfo& school)
{
    const auto* row = Conf::ConfManager::Instance().SchoolLevels.find(school.Level());
    return row ? row->get() : nullptr;
}

} // namespace

Verdict ShareReward::Judge(const Data::SchoolInfo& school) const
{
    // Change reads the reward from the level's row.
    return LevelRow(school) ? Verdict::Allow() : Verdict::Refuse(Refusal::DataError);
}

// A negative reward adds nothing: IncreaseRepute refuses it.
void ShareReward::Change(Data::SchoolInfo& school) { school.IncreaseRepute(LevelRow(school)->share_add); }

} // namespace Velmora::Command
