#pragma once
// The recommendation dialog: the games in a random order weighted by priority.
#include <memory>
#include <vector>

#include "SDK/Chnl/ListForm.h"
#include "SDK/Chnl/RecData.h"

namespace Talvek::SDK {

class RecForm : public ListForm {
public:
    using Datas = std::vector<std::shared_ptr<RecData>>;

    void ShowData(const Datas& datas);
    // Every game with a priority above 0 once, drawn in turn with chances by priority; the rest
    // are left out.
    static Datas RandSort(const Datas& datas);
};

} // namespace Talvek::SDK
