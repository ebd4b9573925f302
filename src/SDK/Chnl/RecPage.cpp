/*
 * Fills a recommendation row from a shared record and opens that record's download page on a
 * click. The icon is drawn from the cache, or as the placeholder until the download ends.
 */
#include "SDK/Chnl/RecPage.h"

#include "Engine/ComponentType.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "Engine/Url.h"
#include "SDK/Chnl/IconLoad.h"

namespace Talvek::SDK {

void RecPage::Declare(Engine::FieldList& f)
{
    f.Add("NameText", &RecPage::NameText);
    f.Add("DescText", &RecPage::DescText);
    f.Add("IconImage", &RecPage::IconImage);
    f.Method("DownClick", &RecPage::DownClick);
}

void RecPage::Show(std::shared_ptr<RecData> record)
{
    data = std::move(record);
    if (NameText) NameText->SetText(data->name);
    if (DescText) DescText->SetText(data->desc);
    ShowIcon(IconImage, data->image);
    // The routine gets the record as owner and its image as the cache to write, so the reference
    // stays valid even if the row is given another record.
    if (!data->image)
        StartCoroutine(IconLoad(*this, data, data->image, IconImage, data->icon,
                                {"Server Data Load Fail: ", "Server Data Load Error: "}));
}

void RecPage::DownClick()
{
    if (data) Engine::Url::Open(data->url);
}

} // namespace Talvek::SDK
