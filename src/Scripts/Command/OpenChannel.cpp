/*
 * Opening and closing a channel both turn on IsEmploy: opening needs it false, closing needs it
 * true. Opening also needs the channel's table row, for its level limit and its cost.
 */
#include "Scripts/Command/OpenChannel.h"

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Conf/EmployItem.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/TeacherInfo.h"

namespace Velmora::Command {

Verdict OpenChannel::Judge(const Data::SchoolInfo& school) const
{
    const auto* row = Conf::ConfManager::Instance().EmployItems.find(_id);
    if (!row) return Verdict::Refuse(Refusal::DataError);
    if (school.Level() < (*row)->limit) return Verdict::Refuse(Refusal::LevelLimit);
    if (school.TeacherInfo().IsEmploy(_id)) return Verdict::Refuse(Refusal::StateError);
    return Verdict::Allow((*row)->cost);
}

void OpenChannel::Change(Data::SchoolInfo& school) { school.TeacherInfo().StartEmploy(_id); }

Verdict CloseChannel::Judge(const Data::SchoolInfo& school) const
{
    // The table is not asked, so a channel whose row is gone can still be closed.
    if (!school.TeacherInfo().IsEmploy(_id)) return Verdict::Refuse(Refusal::StateError);
    return Verdict::Allow();
}

void CloseChannel::Change(Data::SchoolInfo& school) { school.TeacherInfo().StopEmploy(_id); }

} // namespace Velmora::Command
