#pragma once
// The rename dialog: a new name for the school costs repute. The name passes the same checks as
// at school creation and the word filter; a second press while a check is pending does nothing.
#include <cstdint>
#include <string>

#include "Scripts/ScreenControl.h"

namespace Engine {
class InputField;
class Text;
}
enum class WordErcode : std::int32_t;

class NameControl : public ScreenControl {
public:
    Engine::Text* OldText = nullptr;
    Engine::Text* EffectPrompt = nullptr;
    Engine::Text* PromptText = nullptr;
    Engine::InputField* NewInput = nullptr;

    void OnConfirmClick();
    void OnCancelClick() { OnCloseClick(); }

    bool Checking() const { return _checking; }

    static void Declare(Engine::FieldList& fields);

protected:
    void ShowData() override;

private:
    void OnChecked(const std::string& name, WordErcode code, bool web);
    void Rename(const std::string& name, bool checked);
    void ShowPrompt(const char* msg);

    std::int32_t _repute = 0;
    bool _checking = false;
};
