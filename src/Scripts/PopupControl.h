#pragma once
// The shared event popup of the stage: title, body, up to three buttons, an error line and an
// automatic close with a countdown line. Handlers fill it and reset it; one event uses it at a
// time. A button press cancels a running countdown, and a countdown that runs out takes the
// buttons away before its action runs, so a press and the automatic close never both apply. The
// countdown stands still while the stage is paused.
#include <cstdint>
#include <functional>
#include <string>

#include "Engine/Component.h"

namespace Engine {
class Button;
class FieldList;
class Text;
} // namespace Engine
class DownTimer;

enum class PopupButton : std::int32_t { Left = 0, Right = 1, Middle = 2 };

class PopupControl : public Engine::Component {
public:
    static constexpr const char* CloseFormat = "{0}秒后自动关闭";

    Engine::Text* TitleText = nullptr;
    Engine::Text* ContentText = nullptr;
    Engine::Text* PromptText = nullptr;
    // Each carries its caption as the Text of its first child.
    Engine::Button* LeftButton = nullptr;
    Engine::Button* RightButton = nullptr;
    Engine::Button* MiddleButton = nullptr;
    Engine::Text* CloseText = nullptr;
    ::DownTimer* DownTimer = nullptr;

    void SetTitle(const std::string& info);
    // The body addresses the player: "校长大人:", a line break, two ideographic spaces, info.
    void SetContent(const std::string& info);
    void SetPrompt(const std::string& info);
    // 1 is Right, any other non-zero value Middle, 0 Left. Actions accumulate until ResetButton.
    void SetButton(PopupButton button, const std::string& name, std::function<void()> call);
    // After time seconds the action runs; a second call while one runs is ignored.
    void SetClose(std::function<void()> call, std::int32_t time);
    void TimerUpdate();
    // Removes every action, hides the buttons, the error line and the countdown line, and stops
    // the countdown without running its action.
    void ResetButton();
    void PlaySound(const std::string& sound);

    // Where a failing action is reported; the handler on screen sets it when it takes the popup.
    void SetFaultCall(std::function<void(const std::string&)> call) { _fault_call = std::move(call); }

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;

private:
    Engine::Button* Pick(PopupButton button) const;
    void ClearButtons();
    void StopClose();
    void Run(const std::function<void()>& call);

    std::function<void(const std::string&)> _fault_call;
};
