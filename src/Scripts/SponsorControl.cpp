/*
 * Applies the sponsorship as part of opening the panel, so the player confirms nothing. Show
 * remembers the stage's state, holds a running stage, applies the SeekSponsor command and picks
 * the text from its verdict. OnCloseClick runs the caller's callback and then Hide, which gives
 * the remembered state back.
 */
#include "Scripts/SponsorControl.h"

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Command/SeekSponsor.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/ActivityInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/GameControl.h"
#include "Scripts/StageManager.h"

void SponsorControl::Declare(Engine::FieldList& f)
{
    f.Add("ContentText", &SponsorControl::ContentText);
    f.Add("PromptText", &SponsorControl::PromptText);
    f.Add("ButtonPanel1", &SponsorControl::ButtonPanel1);
    f.Method("OnCloseClick", &SponsorControl::OnCloseClick);
}

std::string SponsorControl::SponsorName(std::int32_t level)
{
    return GameControl::Instance ? GameControl::Instance->RandomSponsor(level)
                                 : std::string(GameControl::FallbackSponsor);
}

void SponsorControl::Show(std::function<void()> call_event)
{
    gameObject()->SetActive(true);
    _call = std::move(call_event);
    StageManager& stage = *StageManager::Instance;
    // Remembered before the change below. Only Work is switched to Special; a panel opened in
    // another state leaves that state alone.
    _state = stage.State();
    if (*_state == StageState::Work) stage.SetState(StageState::Special);

    const auto& conf = Velmora::Conf::ConfManager::Instance();
    Velmora::Data::SchoolInfo& school = stage.SchoolInfo();
    Velmora::Command::SeekSponsor seek(TopLevel);
    const Velmora::Command::Verdict verdict = seek.Apply(school);
    if (verdict.refusal == Velmora::Command::Refusal::StateError) {
        ShowPanel1(conf.PromptKey("DisableSponsor"));
        return;
    }
    // StateError has been handled above, so this covers the remaining refusals, which go to
    // PromptText instead of the content panel.
    if (!verdict) {
        ShowPrompt(conf.PromptKey("SponsorError2"));
        return;
    }
    // Reached only after Apply has accepted, and the dereference relies on the level having a
    // sponsor row in that case.
    const Velmora::Conf::SchoolSponsor& sponsor = *seek.Row(school);
    ShowPanel1(Velmora::Base::Format(sponsor.prompt,
                                     {SponsorName(TopLevel), Velmora::Base::CommonTool::ValueToCStr(sponsor.money)}));
}

void SponsorControl::OnCloseClick()
{
    // Called through a copy, because the callback may itself call Hide or Show, and both replace
    // _call. The copy keeps the running function alive until it returns.
    const std::function<void()> call = _call;
    if (call) call();
    Hide();
}

void SponsorControl::Hide()
{
    _call = nullptr;
    gameObject()->SetActive(false);
    if (!_state) return;
    const StageState state = *_state;
    // Cleared before SetState, so a further Hide finds nothing to restore. Opened in Work, the
    // stage stands in Special and goes back to Work here; if the state already matches, SetState
    // is not called.
    _state.reset();
    if (StageManager::Instance && StageManager::Instance->State() != state) StageManager::Instance->SetState(state);
}

void SponsorControl::ShowPanel1(const std::string& msg)
{
    ContentText->SetText(msg);
    ButtonPanel1->SetActive(true);
}

void SponsorControl::ShowPrompt(const std::string& msg)
{
    PromptText->SetText(msg);
    PromptText->gameObject()->SetActive(true);
}
