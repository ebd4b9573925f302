#pragma once
// A text entry. Typed text goes in at the caret and passes the content rule (any text, or an
// integer: digits with an optional leading minus) and the character limit (UTF-16 units, 0 for
// none): typing past the limit stops there. The shown text and the placeholder follow the
// value. onValueChanged fires on every change, onEndEdit when editing ends.
#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/ClickHandler.h"
#include "Engine/Component.h"
#include "Engine/UiEvent.h"

namespace Engine {

class FieldList;
class GameObject;
class Text;

class InputField : public Component, public IClickHandler {
public:
    enum class ContentType { Standard = 0, IntegerNumber = 2 };

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    ContentType contentType = ContentType::Standard;
    std::int32_t characterLimit = 0;
    bool interactable = true;
    Text* textComponent = nullptr;
    GameObject* placeholder = nullptr;
    // Text being composed in the input method, not yet part of the value (for the renderer).
    std::string composition;

    const std::string& text() const { return text_; }
    // Sets the value as far as the content rule and limit allow; raises onValueChanged on a change.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool isFocused() const { return focused_; }
    // Starts editing (refused when not interactable or inactive).
    bool Focus();
    enum class CaretMove { Left, Right, Home, End };
    // Typing while focused: inserts at the caret what the rules allow, removes the character
    // before the caret (Backspace) or after it (Delete).
    void Insert(std::string_view typed);
    void Backspace();
    void Delete();
    void MoveCaret(CaretMove move);
    // The caret's byte offset in the value; focusing puts it at the end.
    std::size_t caret() const { return caret_; }
    // Puts the caret after this many characters (a click on the shown text).
    void SetCaret(std::size_t characters);
    // Ends editing and raises onEndEdit with the value.
    void EndEdit();

    void OnPointerClick(const PointerEvent&) override { Focus(); }
    bool AcceptsClick() const override { return isActiveAndEnabled() && interactable; }

    static void Declare(FieldList& fields);

protected:
    void Awake() override { Refresh(); }
    void OnDisable() override;

private:
    std::string Filter(std::string_view current, std::size_t at, std::string_view typed) const;
    void Store(std::string value, bool notify, std::size_t caret);
    void Refresh();

    std::string text_;
    std::size_t caret_ = 0;
    bool focused_ = false;
};

} // namespace Engine
