#pragma once
// The link dialog: one row per link of the list.
#include <memory>
#include <vector>

#include "SDK/Chnl/LinkData.h"
#include "SDK/Chnl/ListForm.h"

namespace Talvek::SDK {

class LinkForm : public ListForm {
public:
    void ShowData(const std::vector<std::shared_ptr<LinkData>>& datas);
};

} // namespace Talvek::SDK
