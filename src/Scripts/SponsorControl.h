#pragma once
// The monthly sponsorship panel. Opening it grants the top sponsorship of the school's level once
// per calendar month and names the sponsor; opened again that month it only says it is taken.
// While it is open over the running game the clock stands still.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Engine/Component.h"

namespace Engine {
class FieldList;
class GameObject;
class Text;
} // namespace Engine
enum class StageState : std::int32_t;

class SponsorControl : public Engine::Component {
public:
    // The sponsor level the panel and the monthly automatic sponsorship grant.
    static constexpr std::int32_t TopLevel = 3;

    Engine::Text* ContentText = nullptr;
    Engine::Text* PromptText = nullptr;
    Engine::GameObject* ButtonPanel1 = nullptr;

    void Show(std::function<void()> call_event);
    // The callback first, then Hide.
    void OnCloseClick();
    // Puts the stage back into the state found at opening, when it differs.
    void Hide();
    void ShowPanel1(const std::string& msg);
    void ShowPrompt(const std::string& msg);

    // A sponsor's name for the level: the shell's list, or the studio's name without a shell.
    static std::string SponsorName(std::int32_t level);

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override { _call = nullptr; }

private:
    // Set only while the panel is open, so a Hide without a Show changes no state.
    std::optional<StageState> _state;
    std::function<void()> _call;
};
