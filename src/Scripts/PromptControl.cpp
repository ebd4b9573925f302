/*
 * Fills and shows a dialog in a fixed order: Begin sets the title, which clears the buttons, and
 * then the body; SetButton adds the actions, and Show makes the dialog visible. Hide removes the
 * listeners again, so a closed dialog keeps none. PaidAction builds an action for such a button
 * that lets the command's verdict decide whether the dialog stays open.
 */
#include "Scripts/PromptControl.h"

#include "Engine/Button.h"
#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Scripts/Command/PlayerCommand.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Conf/PromptInfo.h"
#include "Scripts/Data/SchoolInfo.h"

void PromptControl::Declare(Engine::FieldList& f)
{
    f.Add("TitleText", &PromptControl::TitleText);
    f.Add("ContentText", &PromptControl::ContentText);
    f.Add("PromptText", &PromptControl::PromptText);
    f.Add("LeftButton", &PromptControl::LeftButton);
    f.Add("MiddleButton", &PromptControl::MiddleButton);
    f.Add("RightButton", &PromptControl::RightButton);
}

void PromptControl::Awake()
{
    if (PromptText) PromptText->gameObject()->SetActive(false);
}

Engine::Button* PromptControl::Pick(PromptButton button) const
{
    switch (static_cast<std::int32_t>(button)) {
    case 0: return LeftButton;
    case 1: return RightButton;
    default: return MiddleButton;
    }
}

void PromptControl::ClearButtons()
{
    for (Engine::Button* b : {LeftButton, MiddleButton, RightButton}) {
        if (!b) continue;
        // Hiding alone would not do: AddListener adds to what is there, so an action left from an
        // earlier dialog would run with the next one's.
        b->onClick.RemoveAllListeners();
        b->gameObject()->SetActive(false);
    }
}

void PromptControl::SetTitle(const std::string& info)
{
    if (TitleText) TitleText->SetText(info);
    // This is why the title comes first: set after SetButton, it would take the new buttons away.
    ClearButtons();
}

void PromptControl::SetContent(const std::string& info)
{
    if (ContentText) ContentText->SetText(info);
}

void PromptControl::SetButton(PromptButton button, const std::string& name, std::function<void()> call)
{
    Engine::Button* target = Pick(button);
    // For a button the screen does not have, caption and action are both dropped.
    if (!target) return;
    target->gameObject()->SetActive(true);
    // A button without a child, or whose first child has no Text, keeps its look and still gets
    // the action.
    if (target->gameObject()->childCount() > 0)
        if (auto* label = target->gameObject()->GetChild(0)->GetComponent<Engine::Text>()) label->SetText(name);
    target->onClick.AddListener(std::move(call));
}

void PromptControl::SetPrompt(const std::string& info)
{
    if (!PromptText) return;
    PromptText->SetText(info);
    PromptText->gameObject()->SetActive(true);
}

void PromptControl::Show()
{
    gameObject()->SetActive(true);
    // Takes away a notice left from an earlier use. SetPrompt must therefore follow Show; a notice
    // written before it would stay hidden.
    if (PromptText) PromptText->gameObject()->SetActive(false);
}

void PromptControl::Hide()
{
    gameObject()->SetActive(false);
    if (PromptText) PromptText->gameObject()->SetActive(false);
    ClearButtons();
}

void PromptControl::Begin(const Velmora::Conf::PromptInfo& row, const std::string& content)
{
    SetTitle(row.title);
    SetContent(content);
}

void PromptControl::ShowNotice(const Velmora::Conf::PromptInfo& row, const std::string& content)
{
    Begin(row, content);
    SetButton(PromptButton::Middle, row.middle, [this] { Hide(); });
    Show();
}

void PromptControl::ShowConfirm(const Velmora::Conf::PromptInfo& row, const std::string& content,
                                std::function<void()> action)
{
    Begin(row, content);
    SetButton(PromptButton::Left, row.left, [this] { Hide(); });
    SetButton(PromptButton::Right, row.right, std::move(action));
    Show();
}

void PromptControl::ShowDetour(const Velmora::Conf::PromptInfo& row, const std::string& content,
                               std::function<void()> detour, std::function<void()> action)
{
    Begin(row, content);
    SetButton(PromptButton::Left, row.left, [this] { Hide(); });
    SetButton(PromptButton::Middle, row.middle, std::move(detour));
    SetButton(PromptButton::Right, row.right, std::move(action));
    Show();
}

std::function<void()> PromptControl::PaidAction(Velmora::Data::SchoolInfo& school,
                                                std::function<std::unique_ptr<Velmora::Command::PlayerCommand>()> make,
                                                std::function<void()> done)
{
    // The school is held by reference and must outlive the dialog's listeners. The command is not
    // built here but by make at each press, so a second try after a refusal starts from a new
    // command.
    return [this, &school, make = std::move(make), done = std::move(done)] {
        const Velmora::Command::Verdict verdict = make()->Apply(school);
        // Returning before Hide keeps the listeners, so the same button can be pressed again once
        // there is money.
        if (verdict.refusal == Velmora::Command::Refusal::MoneyLess) {
            SetPrompt(Velmora::Conf::ConfManager::Instance().PromptKey(verdict.refusal));
            return;
        }
        Hide();
        if (verdict && done) done();
    };
}
