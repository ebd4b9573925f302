#pragma once
// The forced update dialog: only the download page is offered, and nothing closes it, so the
// start-up flow never goes on. NupdForm, the optional notice, adds a close button.
#include <optional>

#include "Engine/Component.h"
#include "SDK/Chnl/UpdData.h"

namespace Engine {
class FieldList;
}

namespace Talvek::SDK {

class FupdForm : public Engine::Component {
public:
    // Only stores the record; the texts are the template's.
    void ShowData(const UpdData& record) { data = record; }
    // Opens the download page through the desktop's opener (http and https only, no shell).
    void UpdClick();

    static void Declare(Engine::FieldList& fields);

    std::optional<UpdData> data;
};

} // namespace Talvek::SDK
