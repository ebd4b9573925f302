/*
 * Drives a popup whose actions start either from a button press or from a countdown. Handlers fill
 * the texts and add actions with SetButton and SetClose; both ways end in Run, which hands a
 * failure to _fault_call. Listeners add up and shown parts stay shown, so ResetButton has to come
 * before the popup is filled for another event. Text, button and timer fields left null are
 * skipped.
 */
#include "Scripts/PopupControl.h"

#include <exception>

#include "Code/View/DownTimer.h"
#include "Engine/Button.h"
#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Text.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/SoundControl.h"
#include "Scripts/StageManager.h"

namespace {

void Show(Engine::Component* c, bool active)
{
    if (c) c->gameObject()->SetActive(active);
}

void SetText(Engine::Text* text, const std::string& info)
{
    if (text) text->SetText(info);
}

} // namespace

void PopupControl::Declare(Engine::FieldList& f)
{
    f.Add("TitleText", &PopupControl::TitleText);
    f.Add("ContentText", &PopupControl::ContentText);
    f.Add("PromptText", &PopupControl::PromptText);
    f.Add("LeftButton", &PopupControl::LeftButton);
    f.Add("RightButton", &PopupControl::RightButton);
    f.Add("MiddleButton", &PopupControl::MiddleButton);
    f.Add("CloseText", &PopupControl::CloseText);
    f.Add("DownTimer", &PopupControl::DownTimer);
}

void PopupControl::Awake()
{
    // While the stage is paused over the popup (the question before the window closes) nothing of
    // the game moves, the countdown included: a popup must not close and act unread meanwhile.
    if (DownTimer)
        DownTimer->HoldWhile(
            [] { return StageManager::Instance && StageManager::Instance->State() == StageState::Pause; });
    // Whatever the template left visible, the popup starts without buttons, error line and
    // countdown line.
    ResetButton();
}

void PopupControl::SetTitle(const std::string& info) { SetText(TitleText, info); }

void PopupControl::SetContent(const std::string& info) { SetText(ContentText, "校长大人:\n\u3000\u3000" + info); }

void PopupControl::SetPrompt(const std::string& info)
{
    SetText(PromptText, info);
    Show(PromptText, true);
}

Engine::Button* PopupControl::Pick(PopupButton button) const
{
    switch (static_cast<std::int32_t>(button)) {
    case 0: return LeftButton;
    case 1: return RightButton;
    default: return MiddleButton;
    }
}

void PopupControl::SetButton(PopupButton button, const std::string& name, std::function<void()> call)
{
    Engine::Button* target = Pick(button);
    if (!target) return;
    Show(target, true);
    if (target->gameObject()->childCount() > 0)
        if (auto* label = target->gameObject()->GetChild(0)->GetComponent<Engine::Text>()) label->SetText(name);
    target->onClick.AddListener([this, call = std::move(call)] {
        // The countdown stops before the action runs, so an action that calls SetClose keeps the
        // new countdown it starts.
        StopClose();
        Run(call);
    });
}

void PopupControl::SetClose(std::function<void()> call, std::int32_t time)
{
    // Without a timer the action is dropped: it runs neither now nor later.
    if (!DownTimer) return;
    Show(CloseText, true);
    DownTimer->StartTimer(
        time, [this] { TimerUpdate(); },
        [this, call = std::move(call)] {
            // Cleared before Run, because the action may set buttons for a next step, and clearing
            // afterwards would take those away.
            ClearButtons();
            Show(CloseText, false);
            Run(call);
        });
}

void PopupControl::TimerUpdate()
{
    // With a rest time of 5 the line reads "5秒后自动关闭".
    if (DownTimer) SetText(CloseText, Velmora::Base::Format(CloseFormat, {DownTimer->RestTime()}));
}

void PopupControl::ResetButton()
{
    ClearButtons();
    Show(PromptText, false);
    StopClose();
}

void PopupControl::ClearButtons()
{
    for (Engine::Button* b : {LeftButton, RightButton, MiddleButton}) {
        if (!b) continue;
        b->onClick.RemoveAllListeners();
        Show(b, false);
    }
}

void PopupControl::StopClose()
{
    if (DownTimer) DownTimer->StopTimer();
    Show(CloseText, false);
}

void PopupControl::Run(const std::function<void()>& call)
{
    // Calling an empty std::function would throw; a button set without an action thus only ends
    // the countdown.
    if (!call) return;
    try {
        call();
    } catch (const std::exception& ex) {
        // With no receiver set, the same exception goes on to the caller. Something thrown that is
        // not a std::exception passes this handler altogether.
        if (!_fault_call) throw;
        _fault_call(ex.what());
    }
}

void PopupControl::PlaySound(const std::string& sound)
{
    if (SoundControl::Instance) SoundControl::Instance->PlayEffect(sound);
}
