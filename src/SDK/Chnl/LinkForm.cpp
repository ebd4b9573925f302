/*
 * Hands the records to ListForm::Fill, which shows each through a LinkPage.
 */
#include "SDK/Chnl/LinkForm.h"

#include "SDK/Chnl/LinkPage.h"

namespace Talvek::SDK {

void LinkForm::ShowData(const std::vector<std::shared_ptr<LinkData>>& datas) { Fill<LinkPage>(datas); }

} // namespace Talvek::SDK
