#pragma once
// The confirmation and notice dialog that each asking screen carries: a title, a body, a
// one-line notice and three buttons, filled from a PromptInfo row. A screen builds it with
// SetTitle, SetContent, one SetButton per button shown and Show, or with one of the three
// forms below; a refused paid confirmation writes the notice and leaves the dialog open.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Component.h"

namespace Engine {
class Button;
class FieldList;
class Text;
} // namespace Engine
namespace Velmora::Conf {
class PromptInfo;
}
namespace Velmora::Command {
class PlayerCommand;
}
namespace Velmora::Data {
class SchoolInfo;
}

enum class PromptButton : std::int32_t { Left = 0, Right = 1, Middle = 2 };

class PromptControl : public Engine::Component {
public:
    Engine::Text* TitleText = nullptr;
    Engine::Text* ContentText = nullptr;
    Engine::Text* PromptText = nullptr;
    // Each carries its label as the Text of its first child.
    Engine::Button* LeftButton = nullptr;
    Engine::Button* MiddleButton = nullptr;
    Engine::Button* RightButton = nullptr;

    // Begins every dialog: the title, and all three buttons hidden with their listeners removed.
    void SetTitle(const std::string& info);
    void SetContent(const std::string& info);
    // 1 is Right, 0 Left, any other value Middle; callbacks accumulate until SetTitle or Hide.
    void SetButton(PromptButton button, const std::string& name, std::function<void()> call);
    void SetPrompt(const std::string& info);
    void Show();
    void Hide();

    // A refusal: one Middle button that closes the dialog.
    void ShowNotice(const Velmora::Conf::PromptInfo& row, const std::string& content);
    // Left cancels, Right runs the action.
    void ShowConfirm(const Velmora::Conf::PromptInfo& row, const std::string& content, std::function<void()> action);
    // Left cancels, Middle opens a related screen over the dialog, Right runs the action.
    void ShowDetour(const Velmora::Conf::PromptInfo& row, const std::string& content, std::function<void()> detour,
                    std::function<void()> action);
    // The action of a paid confirmation: applies the command made at the click, then closes the
    // dialog and calls done; when the school cannot pay, shows "MoneyLess" and leaves everything
    // as it was; any other refusal closes the dialog.
    std::function<void()> PaidAction(Velmora::Data::SchoolInfo& school,
                                     std::function<std::unique_ptr<Velmora::Command::PlayerCommand>()> make,
                                     std::function<void()> done);

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;

private:
    Engine::Button* Pick(PromptButton button) const;
    void ClearButtons();
    void Begin(const Velmora::Conf::PromptInfo& row, const std::string& content);
};
