/*
 * Fills the shared popup with a sentence about a level change. Each constructor picks its popup
 * row once; each event then looks up the level rows by the numbers it carries, lets the common
 * handler lay out the popup, and sets the finished text last.
 */
#include "Scripts/Event/LevelHandler.h"

#include "Scripts/Base/TextFormat.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/PopupControl.h"

namespace Velmora::Event {

namespace {

const Conf::SchoolLevel& Level(std::int32_t level) { return *Conf::ConfManager::Instance().SchoolLevels.Get(level); }

} // namespace

LevelUpHandler::LevelUpHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow("LevelUp");
}

void LevelUpHandler::OnHandle(EventInfo& info)
{
    // Looked up before the common handler runs, so a failing lookup leaves the popup untouched.
    const Conf::SchoolLevel& now = Level(info.GetInt("new_level"));
    CommonHandler::OnHandle(info);
    _popup_control->SetContent(Base::Format(_popup_msg->content, {now.organ, _school_info.Name(), now.name}));
}

LevelDownHandler::LevelDownHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow("LevelDown");
}

void LevelDownHandler::OnHandle(EventInfo& info)
{
    const Conf::SchoolLevel& was = Level(info.GetInt("old_level"));
    const Conf::SchoolLevel& now = Level(info.GetInt("new_level"));
    CommonHandler::OnHandle(info);
    // A fall from level 3 to 2 takes authority and old title from row 3, and only the new title
    // from row 2.
    _popup_control->SetContent(Base::Format(_popup_msg->content, {was.organ, _school_info.Name(), was.name, now.name}));
}

} // namespace Velmora::Event
