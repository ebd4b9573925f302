#pragma once
// The school-creation dialog: a first question, an explanation (answer no) and the name input
// (answer yes, or after the explanation). A name is refused when empty, when it holds a character
// outside the basic plane, or when longer than four UTF-16 units; otherwise the word filter
// screens it and the new game starts under the name followed by "高中".
#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/Component.h"
#include "Scripts/NameScreening.h"

namespace Engine {
class FieldList;
class GameObject;
class InputField;
class Text;
} // namespace Engine
class CreateManager : public Engine::Component {
public:
    static CreateManager* Instance;
    static constexpr const char* Suffix = "高中";
    static constexpr std::size_t MaxNameUnits = 4;

    Engine::Text* PromptText = nullptr;
    Engine::InputField* NameInput = nullptr;
    Engine::GameObject* Step1Panel = nullptr;
    Engine::GameObject* Step2Panel = nullptr;
    Engine::GameObject* Step3Panel = nullptr;

    // Back to the first step with an empty input (each time the dialog is shown).
    void Restart();
    void OnYesClick();
    void OnNoClick();
    void OnOkClick();
    void OnDoClick();

    // A word check is on its way; presses of the create button wait for it.
    bool Checking() const { return _screening.Checking(); }

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowStep(Engine::GameObject* step);
    void Notice(const std::string& text);
    NameScreening::Hooks ScreeningHooks();

    NameScreening _screening{"CreateManager", ScreeningHooks()};
};
