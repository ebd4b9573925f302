#include "Scripts/Command/RenameSchool.h"

#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

namespace {

constexpr const char* kSuffix = "高中";

} // namespace

Verdict RenameSchool::Judge(const Data::SchoolInfo& school) const
{
    // The naming screen asks for a name first; an empty one would leave the school named by its suffix.
    if (_name.empty()) return Verdict::Refuse(Refusal::DataError);
    if (_name + kSuffix == school.Name()) return Verdict::Refuse(Refusal::StateError);
    return Verdict::Allow();
}

void RenameSchool::Change(Data::SchoolInfo& school)
{
    school.ChangeName(_name + kSuffix);
    // A negative cost takes nothing: DecreaseRepute refuses it.
    school.DecreaseRepute(_repute_cost);
    school.SetCheck(_checked);
}

} // namespace Velmora::Command
