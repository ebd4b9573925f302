/*
 * Announces a won medal by name and books it when the player confirms. The event carries only the
 * medal's id, which is used once for the text and again for the record.
 */
#include "Scripts/Event/MedalHandler.h"

#include "Scripts/Base/TextFormat.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/PopupControl.h"

namespace Velmora::Event {

MedalIssueHandler::MedalIssueHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow("MedalIssue");
}

void MedalIssueHandler::OnHandle(EventInfo& info)
{
    const Conf::StudentMedal& conf = *Conf::ConfManager::Instance().StudentMedals.Get(info.GetInt("id"));
    CommonHandler::OnHandle(info);
    _popup_control->SetContent(Base::Format(_popup_msg->content, {conf.name}));
}

void MedalIssueHandler::OnClick()
{
    // Count first, then prestige, so the recalculation can include the new medal; the id is read
    // before Finish ends the event.
    _school_info.StudentInfo().MedalData().AddCount(_event_info->GetInt("id"), 1);
    _school_info.CalcPrestige();
    Finish();
}

} // namespace Velmora::Event
