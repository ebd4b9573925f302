#pragma once
// The built-in recommendation service ("rec"): the maker's other games, fetched when it starts,
// without those already installed, shown when invoked in a random order weighted by priority.
#include "SDK/Base/RecHandler.h"
#include "SDK/Chnl/RecData.h"
#include "SDK/Chnl/RecForm.h"
#include "SDK/Chnl/TlvListHandler.h"

namespace Talvek::SDK {

class TlvRecHandler : public TlvListHandler<RecHandler, RecForm, RecData> {
public:
    static constexpr const char* Template = "Prefab/RecForm";

protected:
    const char* FormTemplate() const override { return Template; }
    bool Keep(const RecData& data) const override;
};

} // namespace Talvek::SDK
