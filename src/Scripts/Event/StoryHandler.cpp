/*
 * Announces an alumni story by the name in its row and books it when the player confirms. Until
 * that click the event holds just the story's id, and nothing in the school has changed.
 */
#include "Scripts/Event/StoryHandler.h"

#include "Scripts/Base/TextFormat.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/PopupControl.h"

namespace Velmora::Event {

StoryAppearHandler::StoryAppearHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow("StoryAppear");
}

void StoryAppearHandler::OnHandle(EventInfo& info)
{
    const Conf::StudentStory& conf = *Conf::ConfManager::Instance().StudentStorys.Get(info.GetInt("id"));
    CommonHandler::OnHandle(info);
    _popup_control->SetContent(Base::Format(_popup_msg->content, {conf.name}));
}

void StoryAppearHandler::OnClick()
{
    Data::StudentInfo& students = _school_info.StudentInfo();
    students.StoryData().AddStory(_event_info->GetInt("id"));
    // The cool-down starts only now, so no day passes between the story and its restart.
    students.StoryHandle();
    // Comes after the story is recorded, so the recalculation can include it, and before Finish
    // ends the event.
    _school_info.CalcPrestige();
    Finish();
}

} // namespace Velmora::Event
