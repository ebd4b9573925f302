#include "Engine/InputField.h"

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"

namespace Engine {
namespace {

// Byte length of the UTF-8 sequence starting with lead (1 for a stray continuation byte).
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::size_t Utf16Units(std::string_view text)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); i += SequenceLength(static_cast<unsigned char>(text[i])))
        units += SequenceLength(static_cast<unsigned char>(text[i])) == 4 ? 2 : 1;
    return units;
}

// Start of the last character of a non-empty UTF-8 text.
std::size_t LastCharacter(std::string_view text)
{
    std::size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    return i;
}

} // namespace

std::string InputField::Filter(std::string_view current, std::string_view typed) const
{
    std::string out(current);
    std::size_t units = Utf16Units(out);
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t len = std::min(SequenceLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
        const std::string_view ch = typed.substr(i, len);
        i += len;
        if (contentType == ContentType::IntegerNumber) {
            const bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
            const bool minus = ch == "-" && out.empty();
            if (!digit && !minus) continue;
        }
        const std::size_t add = len == 4 ? 2 : 1;
        if (characterLimit > 0 && units + add > static_cast<std::size_t>(characterLimit)) break;
        out += ch;
        units += add;
    }
    return out;
}

void InputField::SetText(std::string_view text) { Store(Filter({}, text), true); }

void InputField::SetTextWithoutNotify(std::string_view text) { Store(Filter({}, text), false); }

bool InputField::Focus()
{
    if (!AcceptsClick()) return false;
    focused_ = true;
    return true;
}

void InputField::Insert(std::string_view typed)
{
    if (focused_) Store(Filter(text_, typed), true);
}

void InputField::Backspace()
{
    if (focused_ && !text_.empty()) Store(text_.substr(0, LastCharacter(text_)), true);
}

void InputField::EndEdit()
{
    if (!focused_) return;
    focused_ = false;
    composition.clear();
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable()
{
    focused_ = false;
    composition.clear();
}

void InputField::Store(std::string value, bool notify)
{
    if (value == text_) return;
    text_ = std::move(value);
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::Refresh()
{
    if (textComponent) textComponent->SetText(text_);
    if (placeholder) placeholder->SetActive(text_.empty());
}

void InputField::Declare(FieldList& f)
{
    f.Add("text", &InputField::text_);
    f.Add("contentType", &InputField::contentType);
    f.Add("characterLimit", &InputField::characterLimit);
    f.Add("interactable", &InputField::interactable);
    f.Add("textComponent", &InputField::textComponent);
    f.Add("placeholder", &InputField::placeholder);
    f.Add("onValueChanged", &InputField::onValueChanged);
    f.Add("onEndEdit", &InputField::onEndEdit);
}

} // namespace Engine
