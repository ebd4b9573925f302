/*
 * Keeps the settings panel's widgets in step with GameControl, which holds the real values.
 * ShowData reads auto save and speed from it and passes them to SetAutoSave and SetGameSpeed,
 * which touch only widgets. The click handlers go the other way: they hand the new value to
 * GameControl and call the same two helpers to redraw. Without a GameControl those clicks return
 * early, while the two policy clicks do not depend on it.
 */
#include "Scripts/SetupControl.h"

#include <string>

#include "Engine/Button.h"
#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/Text.h"
#include "Scripts/GameControl.h"
#include "Scripts/PolicyLinks.h"

namespace {

constexpr std::int32_t kNormalSpeed = 1;
constexpr std::int32_t kDoubleSpeed = 2;

void Tint(Engine::Button* button, Engine::Color color)
{
    if (!button) return;
    if (auto* image = button->GetComponent<Engine::Image>()) image->color = color;
}

} // namespace

void SetupControl::Declare(Engine::FieldList& f)
{
    ScreenControl::Declare(f);
    f.Add("SaveOpenBtn", &SetupControl::SaveOpenBtn);
    f.Add("SaveCloseBtn", &SetupControl::SaveCloseBtn);
    f.Add("SpeedPanel", &SetupControl::SpeedPanel);
    f.Add("SpeedText", &SetupControl::SpeedText);
    f.Add("NorSpeedBtn", &SetupControl::NorSpeedBtn);
    f.Add("AddSpeedBtn", &SetupControl::AddSpeedBtn);
    f.Add("SpeedOnColor", &SetupControl::SpeedOnColor);
    f.Add("SpeedOffColor", &SetupControl::SpeedOffColor);
    f.Method("SaveOpenClick", &SetupControl::SaveOpenClick);
    f.Method("SaveCloseClick", &SetupControl::SaveCloseClick);
    f.Method("OnPrivacyClick", &SetupControl::OnPrivacyClick);
    f.Method("OnServiceClick", &SetupControl::OnServiceClick);
}

void SetupControl::Awake()
{
    ScreenControl::Awake();
    // The speed handler takes an argument, so each button gets a lambda that supplies it. The
    // other clicks take none and are bound by name in Declare.
    NorSpeedBtn->onClick.AddListener([this] { SpeedClick(kNormalSpeed); });
    AddSpeedBtn->onClick.AddListener([this] { SpeedClick(kDoubleSpeed); });
}

void SetupControl::ShowData()
{
    // Without a GameControl the save faces and speed tints stay as they were.
    if (const GameControl* game = GameControl::Instance) {
        SetAutoSave(game->AutoSave());
        SetGameSpeed(game->GameSpeed());
    }
    SpeedPanel->SetActive(true);
    if (SpeedText) SpeedText->gameObject()->SetActive(false);
}

void SetupControl::SetAutoSave(bool flag)
{
    if (SaveOpenBtn) SaveOpenBtn->gameObject()->SetActive(flag);
    if (SaveCloseBtn) SaveCloseBtn->gameObject()->SetActive(!flag);
}

void SetupControl::SetGameSpeed(std::int32_t speed)
{
    // Just the value 1 counts as normal, so exactly one button gets the on colour: a speed of 2
    // gives NorSpeedBtn the off colour and AddSpeedBtn the on colour.
    const bool normal = speed == kNormalSpeed;
    Tint(NorSpeedBtn, normal ? SpeedOnColor : SpeedOffColor);
    Tint(AddSpeedBtn, normal ? SpeedOffColor : SpeedOnColor);
}

// The visible button names the current state, not the action: SaveOpenBtn shows while auto save is
// on, so clicking it turns auto save off. SaveCloseClick is the mirror case.
void SetupControl::SaveOpenClick()
{
    if (!GameControl::Instance) return;
    GameControl::Instance->SetAutoSave(false);
    SetAutoSave(false);
}

void SetupControl::SaveCloseClick()
{
    if (!GameControl::Instance) return;
    GameControl::Instance->SetAutoSave(true);
    SetAutoSave(true);
}

void SetupControl::SpeedClick(std::int32_t speed)
{
    if (!GameControl::Instance) return;
    SetGameSpeed(speed);
    GameControl::Instance->SetGameSpeed(speed);
}

void SetupControl::OnPrivacyClick() { OpenPolicy("privacy"); }

void SetupControl::OnServiceClick() { OpenPolicy("service"); }
