#include "Scripts/Command/HoldActivity.h"

#include "Scripts/Data/ActivityInfo.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

// The popup that asks has read the activity's row already; funding reads none.
Verdict HoldActivity::Judge(const Data::SchoolInfo&) const { return Verdict::Allow(_fee); }

void HoldActivity::Change(Data::SchoolInfo& school) { school.ActivityInfo().SetActive(_id, Data::ActivityHold::Hold); }

} // namespace Velmora::Command
