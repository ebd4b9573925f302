/*
 * Edits a UTF-8 string with a caret kept as a byte offset. Assigned and typed text passes through
 * Filter, and every edit ends in Store, which places the caret, replaces the value, refreshes the
 * display and raises onValueChanged when asked. Insert, Backspace and Delete do nothing until
 * Focus has succeeded; SetText and the caret moves need no focus.
 */
#include "Engine/InputField.h"

#include <algorithm>

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"

namespace Engine {
namespace {

// Byte length of the UTF-8 sequence starting with lead (1 for a stray continuation byte).
std::size_t SequenceLength(unsigned char lead)
{
    // Tested from the highest lead down, since 0xF0 would pass the later tests too.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Four-byte sequences take a surrogate pair in UTF-16, others one unit: "é" plus an emoji is 6
// bytes but 3 units.
std::size_t Utf16Units(std::string_view text)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); i += SequenceLength(static_cast<unsigned char>(text[i])))
        units += SequenceLength(static_cast<unsigned char>(text[i])) == 4 ? 2 : 1;
    return units;
}

// Start of the character before byte offset at (0 at the start).
std::size_t PreviousCharacter(std::string_view text, std::size_t at)
{
    if (at == 0) return 0;
    // Steps back over continuation bytes (10xxxxxx) to the lead: in "aé" from offset 3, i goes 2,
    // then 1.
    std::size_t i = at - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    return i;
}

// Byte offset after the character at at (the end at the end).
std::size_t NextCharacter(std::string_view text, std::size_t at)
{
    if (at >= text.size()) return text.size();
    return std::min(text.size(), at + SequenceLength(static_cast<unsigned char>(text[at])));
}

} // namespace

// What of typed may go in at byte offset at of current.
std::string InputField::Filter(std::string_view current, std::size_t at, std::string_view typed) const
{
    std::string out;
    std::size_t units = Utf16Units(current);
    for (std::size_t i = 0; i < typed.size();) {
        // Clamped because typed may end in the middle of a sequence.
        const std::size_t len = std::min(SequenceLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
        const std::string_view ch = typed.substr(i, len);
        i += len;
        if (contentType == ContentType::IntegerNumber) {
            const bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
            const bool minus = ch == "-" && at == 0 && out.empty() && !current.starts_with('-');
            // A refused character is skipped and the rest still considered: "1a2" gives "12".
            if (!digit && !minus) continue;
        }
        const std::size_t add = len == 4 ? 2 : 1;
        // Stops rather than skips, so no shorter character slips in after one that did not fit: at
        // 2 units of 3, an emoji would make 4.
        if (characterLimit > 0 && units + add > static_cast<std::size_t>(characterLimit)) break;
        out += ch;
        units += add;
    }
    return out;
}

// The limit counts from an empty value, as the old text is replaced; Store clamps npos to the end.
void InputField::SetText(std::string_view text) { Store(Filter({}, 0, text), true, std::string::npos); }

void InputField::SetTextWithoutNotify(std::string_view text) { Store(Filter({}, 0, text), false, std::string::npos); }

bool InputField::Focus()
{
    if (!AcceptsClick()) return false;
    // Focusing again while editing leaves the caret where it is.
    if (!focused_) caret_ = text_.size();
    focused_ = true;
    return true;
}

void InputField::Insert(std::string_view typed)
{
    if (!focused_) return;
    const std::string add = Filter(text_, caret_, typed);
    if (add.empty()) return;
    std::string value = text_;
    value.insert(caret_, add);
    Store(std::move(value), true, caret_ + add.size());
}

void InputField::Backspace()
{
    if (!focused_ || caret_ == 0) return;
    const std::size_t from = PreviousCharacter(text_, caret_);
    Store(text_.substr(0, from) + text_.substr(caret_), true, from);
}

void InputField::Delete()
{
    if (!focused_ || caret_ >= text_.size()) return;
    Store(text_.substr(0, caret_) + text_.substr(NextCharacter(text_, caret_)), true, caret_);
}

void InputField::MoveCaret(CaretMove move)
{
    switch (move) {
    case CaretMove::Left: caret_ = PreviousCharacter(text_, caret_); break;
    case CaretMove::Right: caret_ = NextCharacter(text_, caret_); break;
    case CaretMove::Home: caret_ = 0; break;
    case CaretMove::End: caret_ = text_.size(); break;
    }
}

void InputField::SetCaret(std::size_t characters)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i < characters && at < text_.size(); ++i) at = NextCharacter(text_, at);
    caret_ = at;
}

void InputField::EndEdit()
{
    if (!focused_) return;
    // Cleared before the event, so a listener that calls EndEdit again returns at once.
    focused_ = false;
    composition.clear();
    onEndEdit.Invoke(text_);
}

void InputField::OnDisable()
{
    // Editing stops here without raising onEndEdit.
    focused_ = false;
    composition.clear();
}

void InputField::Store(std::string value, bool notify, std::size_t caret)
{
    // Placed before the equality check, so the caret moves even when the value stays the same.
    caret_ = std::min(caret, value.size());
    if (value == text_) return;
    text_ = std::move(value);
    // Refreshed first, so listeners find the display already matching the value.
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
    // Bound to the member itself, bypassing Filter and Store; Awake's Refresh brings the display
    // in line.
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
