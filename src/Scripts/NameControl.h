#pragma once
// The rename dialog: a new name for the school costs repute. The name passes the same checks as
// at school creation and the word filter; a second press while a check is pending does nothing.
#include <cstdint>
#include <string>

#include "Scripts/NameScreening.h"
#include "Scripts/ScreenControl.h"

namespace Engine {
class InputField;
class Text;
} // namespace Engine

class NameControl : public ScreenControl {
public:
    Engine::Text* OldText = nullptr;
    Engine::Text* EffectPrompt = nullptr;
    Engine::Text* PromptText = nullptr;
    Engine::InputField* NewInput = nullptr;

    void OnConfirmClick();
    void OnCancelClick() { OnCloseClick(); }

    bool Checking() const { return _screening.Checking(); }

    static void Declare(Engine::FieldList& fields);

protected:
    void ShowData() override;

private:
    NameScreening::Hooks ScreeningHooks();
    void Rename(const std::string& name, bool checked);
    void ShowPrompt(const char* msg);

    std::int32_t _repute = 0;
    NameScreening _screening{"NameControl", ScreeningHooks()};
};
