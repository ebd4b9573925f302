/*
 * Binds a row's fields and click methods by name and fills the row from a shared record. Rows are
 * reused between fills, so Show sets the jump control both ways.
 */
#include "SDK/Chnl/LinkPage.h"

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "SDK/Chnl/IconLoad.h"
#include "SDK/Plat/PlatGeneric.h"

namespace Talvek::SDK {

void LinkPage::Declare(Engine::FieldList& f)
{
    f.Add("NameText", &LinkPage::NameText);
    f.Add("KeyText", &LinkPage::KeyText);
    f.Add("IconImage", &LinkPage::IconImage);
    f.Add("JumpObj", &LinkPage::JumpObj);
    f.Method("CopyClick", &LinkPage::CopyClick);
    f.Method("JumpClick", &LinkPage::JumpClick);
}

void LinkPage::Show(std::shared_ptr<LinkData> record)
{
    data = std::move(record);
    if (NameText) NameText->SetText(data->name);
    if (KeyText) KeyText->SetText(data->key);
    if (JumpObj) JumpObj->SetActive(!data->path.empty());
    // Drawn before the download starts, so a reused row does not keep its former icon meanwhile.
    ShowIcon(IconImage, data->image);
    if (!data->image)
        StartCoroutine(
            IconLoad(*this, data, data->image, IconImage, data->icon, {"Server Data Load ", "Server Data Load "}));
}

void LinkPage::CopyClick()
{
    // A click on a row that was never filled copies nothing.
    if (data) PlatGeneric::CopyText(data->key);
}

} // namespace Talvek::SDK
