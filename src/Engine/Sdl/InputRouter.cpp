/*
 * Carries each press through shared held state: PointerDown records the click handler and scroll
 * view under the pointer, PointerMove may turn the press into a drag, and PointerUp delivers the
 * click if the same handler still qualifies. Held nodes carry a liveness token, so one destroyed
 * between events reads back as null. Text and editing keys reach a field only through focused(),
 * and change nothing when no field is being edited.
 */
#include "Engine/Sdl/InputRouter.h"

#include <algorithm>
#include <cmath>

#include "Engine/Button.h"
#include "Engine/Dropdown.h"
#include "Engine/GameObject.h"
#include "Engine/Image.h"
#include "Engine/InputField.h"
#include "Engine/Modal.h"
#include "Engine/ScrollRect.h"
#include "Engine/Text.h"
#include "Engine/Time.h"
#include "Engine/Toggle.h"

namespace Engine::Sdl {
namespace {

// An Image or Text counts only through its own raycastTarget flag, but the loop goes on, so a
// click handler beside an Image with the flag off still catches the pointer.
bool TakesRays(const GameObject& node)
{
    for (const auto& c : node.components()) {
        if (!c->enabled()) continue;
        if (const auto* i = dynamic_cast<const Image*>(c.get())) {
            if (i->raycastTarget) return true;
        } else if (const auto* t = dynamic_cast<const Text*>(c.get())) {
            if (t->raycastTarget) return true;
        } else if (dynamic_cast<const IClickHandler*>(c.get()) || dynamic_cast<const ScrollRect*>(c.get())) {
            return true;
        }
    }
    return false;
}

// Inactive components are stepped over, so a disabled scroll view leaves the drag or wheel to an
// enclosing one.
template <typename T>
T* Above(GameObject* node)
{
    for (GameObject* at = node; at; at = at->parent())
        for (const auto& c : at->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->isActiveAndEnabled()) return t;
    return nullptr;
}

// Unlike Above, this does not check whether the handler is enabled: a disabled one still ends the
// climb, so the press is not passed to a handler higher up. Callers ask AcceptsClick afterwards.
GameObject* HandlerNode(GameObject* node)
{
    for (GameObject* at = node; at; at = at->parent())
        for (const auto& c : at->components())
            if (dynamic_cast<IClickHandler*>(c.get())) return at;
    return nullptr;
}

IClickHandler* HandlerOf(GameObject& node)
{
    for (const auto& c : node.components())
        if (auto* h = dynamic_cast<IClickHandler*>(c.get())) return h;
    return nullptr;
}

// The built-in controls answer the primary button only; other handlers hear every button.
bool Hears(GameObject& node, PointerButton button)
{
    if (button == PointerButton::Left) return true;
    return !node.GetComponent<Button>() && !node.GetComponent<Toggle>() && !node.GetComponent<InputField>() &&
           !node.GetComponent<Dropdown>();
}

} // namespace

// Only the topmost hit is considered: when a modal blocks it the result is null, not a node
// further down.
const NodeBox* InputRouter::Target(Vector2 p, const SceneLayout& layout) const
{
    const NodeBox* hit = layout.Hit(p, [](const GameObject& n) { return TakesRays(n); });
    if (!hit || !Modal::AcceptsInput(*hit->node)) return nullptr;
    return hit;
}

// focus_ only remembers a node; its field must also report isFocused, so an edit that ended by
// other means counts as no focus.
InputField* InputRouter::focused() const
{
    GameObject* node = focus_.get();
    auto* field = node ? node->GetComponent<InputField>() : nullptr;
    return field && field->isFocused() ? field : nullptr;
}

// The field on keep goes on editing; a null keep ends any edit. focus_ is dropped only once no
// field reports focus.
void InputRouter::Unfocus(const GameObject* keep)
{
    InputField* field = focused();
    if (field && field->gameObject() != keep) field->EndEdit();
    if (!focused()) focus_.set(nullptr);
}

bool InputRouter::OptionListPress(Vector2 p, const SceneLayout& layout)
{
    const auto& list = layout.optionList();
    if (!list) return false;
    for (std::size_t i = 0; i < list->items.size(); ++i) {
        if (!list->items[i].Contains(p)) continue;
        // Row i on screen is option first + i: with first at 4, a press on row 2 chooses option 6.
        list->dropdown->Choose(list->first + static_cast<std::int32_t>(i));
        look_.optionFirst = 0;
        return true;
    }
    // A press outside the list closes it and does nothing else.
    if (!list->frame.Contains(p)) {
        list->dropdown->Hide();
        look_.optionFirst = 0;
    }
    // A press inside the frame but on no row is still consumed, and the list stays open.
    return true;
}

void InputRouter::PointerDown(Vector2 p, PointerButton button, const SceneLayout& layout)
{
    pressed_.set(nullptr);
    drag_.set(nullptr);
    dragging_ = false;
    look_.pressed = nullptr;
    downAt_ = last_ = p;
    // Returning here leaves nothing held, so the matching release clicks nothing.
    if (button == PointerButton::Left && OptionListPress(p, layout)) return;
    const NodeBox* hit = Target(p, layout);
    GameObject* handler = hit ? HandlerNode(hit->node) : nullptr;
    // Comes before the check for a missing hit, so that a press on empty space also ends the edit.
    Unfocus(handler);
    if (!hit) return;
    downTime_ = Time::unscaledTime();
    if (handler && HandlerOf(*handler)->AcceptsClick() && Hears(*handler, button) &&
        Modal::PressSettled(*handler, downTime_)) {
        pressed_.set(handler);
        look_.pressed = handler;
    }
    // Held alongside pressed_, since until the threshold is passed the same press can still become
    // a click or a drag.
    if (button == PointerButton::Left)
        if (auto* scroll = Above<ScrollRect>(hit->node)) drag_.set(scroll->gameObject());
}

void InputRouter::PointerMove(Vector2 p, const SceneLayout&)
{
    GameObject* view = drag_.get();
    if (!view) return;
    // Measured from where the press began, not from the last move: an offset of (9, 7) is about
    // 11.4 and still a click, (9, 8) is about 12.04 and starts a drag. Forgetting pressed_ then
    // keeps the release from clicking.
    if (!dragging_ && std::hypot(p.x - downAt_.x, p.y - downAt_.y) > DragThreshold) {
        dragging_ = true;
        pressed_.set(nullptr);
        look_.pressed = nullptr;
    }
    if (dragging_)
        if (auto* scroll = view->GetComponent<ScrollRect>()) scroll->ScrollBy(p - last_);
    // Updated below the threshold too, so the first scroll covers only the latest step and the
    // view does not jump by the distance already travelled.
    last_ = p;
}

void InputRouter::PointerUp(Vector2 p, PointerButton button, const SceneLayout& layout)
{
    GameObject* pressed = pressed_.get();
    pressed_.set(nullptr);
    drag_.set(nullptr);
    look_.pressed = nullptr;
    if (!pressed || dragging_) return;
    const NodeBox* hit = Target(p, layout);
    if (!hit || HandlerNode(hit->node) != pressed) return;
    IClickHandler* handler = HandlerOf(*pressed);
    // A control that reappeared (a popup shown again) while held does not take the release.
    if (!handler || !handler->AcceptsClick() || !Modal::PressSettled(*pressed, downTime_)) return;
    const NodeBox* box = layout.Find(pressed);
    PointerEvent event;
    event.button = button;
    // Undoes the node's offset and scale: with the pointer at x 130, the pivot at 100 and a scale
    // of 2, the local x is 15.
    if (box) event.localPosition = {(p.x - box->pivot.x) / box->scale.x, (p.y - box->pivot.y) / box->scale.y};
    handler->OnPointerClick(event);
    // Asked after the click, because the handler may only now have started the edit.
    if (auto* field = pressed->GetComponent<InputField>(); field && field->isFocused()) focus_.set(pressed);
}

void InputRouter::Wheel(Vector2 p, float notches, const SceneLayout& layout)
{
    if (layout.optionList()) {
        // One row per call whatever the size of notches: from 3, a turn up gives 2 and a turn down
        // 4; at 0, a turn up stays at 0.
        look_.optionFirst = std::max(0, look_.optionFirst - static_cast<int>(notches > 0 ? 1 : notches < 0 ? -1 : 0));
        return;
    }
    const NodeBox* hit = Target(p, layout);
    if (!hit) return;
    if (auto* scroll = Above<ScrollRect>(hit->node)) scroll->ScrollBy({0.0f, -notches * WheelStep});
}

void InputRouter::TextInput(std::string_view text)
{
    // Committed text replaces the composition, so that is cleared before the insert.
    if (InputField* field = focused()) {
        field->composition.clear();
        field->Insert(text);
    }
}

void InputRouter::Composition(std::string_view text)
{
    if (InputField* field = focused()) field->composition = std::string(text);
}

void InputRouter::Backspace()
{
    // While composing, the input method edits its own text.
    if (InputField* field = focused(); field && field->composition.empty()) field->Backspace();
}

void InputRouter::Delete()
{
    if (InputField* field = focused(); field && field->composition.empty()) field->Delete();
}

void InputRouter::MoveCaret(InputField::CaretMove move)
{
    if (InputField* field = focused(); field && field->composition.empty()) field->MoveCaret(move);
}

void InputRouter::Submit()
{
    if (InputField* field = focused()) field->EndEdit();
    focus_.set(nullptr);
}

void InputRouter::Paste(std::string_view text)
{
    std::string line;
    // Both characters are dropped without a space in their place: "a\r\nb" is typed as "ab".
    for (char c : text)
        if (c != '\n' && c != '\r') line += c;
    TextInput(line);
}

} // namespace Engine::Sdl
