#pragma once
// Turns pointer, wheel and keyboard input (already in design units) into widget actions, with
// the same rules as the test driver: the topmost raycast target under the pointer takes the
// press unless a modal panel is above it; the click goes to the nearest click handler at or
// above it, on release over the same handler; a press that moves far enough becomes a drag of
// the scroll view it is in; the wheel scrolls the view under the pointer. An open dropdown's
// option list takes every press while it is open. The controls of a modal panel ignore a press
// that began before or just after the panel (or the control) appeared. Typed and pasted text goes to the focused
// input field, the desktop input method's composition is shown in it until committed.
#include <memory>
#include <string>
#include <string_view>

#include "Engine/ClickHandler.h"
#include "Engine/GameObject.h"
#include "Engine/InputField.h"
#include "Engine/Sdl/SceneLayout.h"
#include "Engine/Sdl/SceneRenderer.h"

namespace Engine {
class ScrollRect;
}

namespace Engine::Sdl {

class InputRouter {
public:
    // Design units a press may travel and still be a click.
    static constexpr float DragThreshold = 12.0f;
    // Design units one wheel notch scrolls.
    static constexpr float WheelStep = 80.0f;

    void PointerDown(Vector2 p, PointerButton button, const SceneLayout& layout);
    void PointerMove(Vector2 p, const SceneLayout& layout);
    void PointerUp(Vector2 p, PointerButton button, const SceneLayout& layout);
    // Notches, positive away from the player (up).
    void Wheel(Vector2 p, float notches, const SceneLayout& layout);

    void TextInput(std::string_view text);
    void Composition(std::string_view text);
    void Backspace();
    void Delete();
    void MoveCaret(InputField::CaretMove move);
    // Enter: ends the edit.
    void Submit();
    // Clipboard text: line breaks are dropped, the rest is typed.
    void Paste(std::string_view text);

    const PointerLook& look() const { return look_; }
    // The input field being edited; nullptr when none.
    InputField* focused() const;

private:
    struct Held {
        GameObject* node = nullptr;
        std::weak_ptr<const void> alive;
        GameObject* get() const { return alive.expired() ? nullptr : node; }
        void set(GameObject* n)
        {
            node = n;
            alive = n ? n->AliveToken() : std::weak_ptr<const void>();
        }
    };

    const NodeBox* Target(Vector2 p, const SceneLayout& layout) const;
    bool OptionListPress(Vector2 p, const SceneLayout& layout);
    void Unfocus(const GameObject* keep);

    Held pressed_;
    Held drag_;
    Held focus_;
    Vector2 downAt_;
    double downTime_ = 0.0;
    Vector2 last_;
    bool dragging_ = false;
    PointerLook look_;
};

} // namespace Engine::Sdl
