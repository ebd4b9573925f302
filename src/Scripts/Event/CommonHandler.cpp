/*
 * Fills the popup from _popup_msg, which must be set by then, and routes Middle through the
 * virtual OnClick, so an override can act before Finish.
 */
#include "Scripts/Event/CommonHandler.h"

#include "Scripts/PopupControl.h"

namespace Velmora::Event {

void CommonHandler::OnHandle(EventInfo&)
{
    _popup_control->SetTitle(_popup_msg->title);
    _popup_control->SetContent(_popup_msg->content);
    _popup_control->SetButton(PopupButton::Middle, _popup_msg->middle, [this] { OnClick(); });
}

void CommonHandler::OnFinish() { _popup_control->ResetButton(); }

void CommonHandler::OnClick() { Finish(); }

} // namespace Velmora::Event
