/*
 * Shows the aging popup with a Left button that ends the event at once and, where a detail screen
 * was found, a Right button that opens it and leaves the event running until its callback arrives.
 */
#include "Scripts/Event/BuildAgingHandler.h"

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Scripts/HdetailControl.h"
#include "Scripts/PopupControl.h"

namespace Velmora::Event {

BuildAgingHandler::BuildAgingHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                                     Engine::GameObject* hdetail_panel)
    : CommonHandler(panel, school, manager),
      _detail_control(hdetail_panel ? hdetail_panel->GetComponent<HdetailControl>() : nullptr)
{
    // Null when there is no panel or when the panel lacks the component.
    if (!_detail_control)
        Engine::Log(Engine::LogLevel::Warn, "BuildAging: no hardware detail screen; the popup only informs");
    _popup_msg = PopupRow("BuildAging");
}

void BuildAgingHandler::OnHandle(EventInfo&)
{
    _popup_control->SetTitle(_popup_msg->title);
    _popup_control->SetContent(_popup_msg->content);
    _popup_control->SetButton(PopupButton::Left, _popup_msg->left, [this] { OnClick(); });
    // OnRenewClick uses _detail_control unchecked, so the button must exist only when the control
    // does.
    if (_detail_control) _popup_control->SetButton(PopupButton::Right, _popup_msg->right, [this] { OnRenewClick(); });
}

void BuildAgingHandler::OnRenewClick()
{
    // Finish does nothing once the event is gone (the queue was reset under the screen).
    _detail_control->Show(Guard([this] { Finish(); }));
}

} // namespace Velmora::Event
