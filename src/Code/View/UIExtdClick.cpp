/*
 * Turns a pointer click into the event of its button; a button value outside the three is dropped.
 */
#include "Code/View/UIExtdClick.h"

void UIExtdClick::OnPointerClick(const Engine::PointerEvent& event)
{
    switch (event.button) {
    case Engine::PointerButton::Left: onLeft.Invoke(); break;
    case Engine::PointerButton::Middle: onMiddle.Invoke(); break;
    case Engine::PointerButton::Right: onRight.Invoke(); break;
    }
}
