/*
 * Adds a close button to the update dialog; Declare calls the base version first so that the
 * inherited UpdClick is registered too.
 */
#include "SDK/Chnl/NupdForm.h"

#include "Engine/Button.h"
#include "Engine/ComponentType.h"

namespace Talvek::SDK {

void NupdForm::Declare(Engine::FieldList& f)
{
    FupdForm::Declare(f);
    f.Add("CloseBtn", &NupdForm::CloseBtn);
}

void NupdForm::SetClose(std::function<void()> call)
{
    if (!CloseBtn) return;
    CloseBtn->onClick.RemoveAllListeners();
    if (call) CloseBtn->onClick.AddListener(std::move(call));
}

} // namespace Talvek::SDK
