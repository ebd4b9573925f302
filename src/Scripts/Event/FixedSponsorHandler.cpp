/*
 * Shows the sponsorship due to the school and pays it once the popup is confirmed or times out.
 * Text and payment both go through Amount, so they agree as long as the level does not change in
 * between.
 */
#include "Scripts/Event/FixedSponsorHandler.h"

#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Command/Receive.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/PopupControl.h"

namespace Velmora::Event {

FixedSponsorHandler::FixedSponsorHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow("FixedSponsor");
}

std::int32_t FixedSponsorHandler::Amount() const
{
    // Every level the school can reach needs a row here, since the result is dereferenced
    // directly.
    return Conf::ConfManager::Instance().SchoolLevels.Get(_school_info.Level())->fixed_sponsor;
}

void FixedSponsorHandler::OnHandle(EventInfo& info)
{
    const std::int32_t year = _school_info.TimeManager().CurrentYear();
    const std::string amount = Base::CommonTool::ValueToCStr(Amount());
    CommonHandler::OnHandle(info);
    // With 2024 as the current year, the text receives 2023, 2024 and the amount.
    _popup_control->SetContent(Base::Format(_popup_msg->content, {year - 1, year, amount}));
    _popup_control->SetClose([this] { OnClick(); }, kAutoClose);
}

void FixedSponsorHandler::OnClick()
{
    // A negative amount is refused by the money rule and pays nothing.
    Command::Receive(Amount()).Apply(_school_info);
    Finish();
}

} // namespace Velmora::Event
