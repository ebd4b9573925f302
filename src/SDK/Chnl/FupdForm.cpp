/*
 * A click opens the stored record's download page; before ShowData has run it does nothing.
 */
#include "SDK/Chnl/FupdForm.h"

#include "Engine/ComponentType.h"
#include "Engine/Url.h"

namespace Talvek::SDK {

void FupdForm::Declare(Engine::FieldList& f) { f.Method("UpdClick", &FupdForm::UpdClick); }

void FupdForm::UpdClick()
{
    if (data) Engine::Url::Open(data->UpdUrl());
}

} // namespace Talvek::SDK
