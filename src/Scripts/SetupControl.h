#pragma once
// The in-game settings panel: the monthly auto save on or off, the game speed (normal or double)
// and the channel's privacy policy and terms of service. Every choice is written through to the
// game's settings at once; the panel keeps none of its own.
#include <cstdint>

#include "Engine/Color.h"
#include "Scripts/ScreenControl.h"

namespace Engine {
class Button;
class GameObject;
class Text;
} // namespace Engine

class SetupControl : public ScreenControl {
public:
    // Exactly one shows: SaveOpenBtn while auto save is on, SaveCloseBtn while it is off. Either
    // may be absent.
    Engine::Button* SaveOpenBtn = nullptr;
    Engine::Button* SaveCloseBtn = nullptr;
    Engine::GameObject* SpeedPanel = nullptr;
    Engine::Text* SpeedText = nullptr;
    Engine::Button* NorSpeedBtn = nullptr;
    Engine::Button* AddSpeedBtn = nullptr;
    Engine::Color SpeedOnColor = Engine::Color::White();
    Engine::Color SpeedOffColor = Engine::Color::White();

    void SaveOpenClick();
    void SaveCloseClick();
    // 1 or 2; anything else is refused and changes nothing.
    void SpeedClick(std::int32_t speed);
    void OnPrivacyClick();
    void OnServiceClick();

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    void ShowData() override;

private:
    void SetAutoSave(bool flag);
    void SetGameSpeed(std::int32_t speed);
};
