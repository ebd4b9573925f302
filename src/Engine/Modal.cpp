/*
 * Decides whether input may reach an object by comparing its place in the drawing order with that
 * of the last modal panel. Each query walks the scene afresh, so nothing has to be kept up to date
 * when objects move. PressSettled is a separate test based on time.
 */
#include "Engine/Modal.h"

#include <algorithm>

#include "Engine/Button.h"
#include "Engine/GameObject.h"
#include "Engine/SceneManager.h"
#include "Engine/Time.h"

namespace Engine {
namespace {

// Walks the active objects in drawing order, numbering them; remembers the number of the last
// modal panel and of the target.
struct DrawOrder {
    const GameObject* target = nullptr;
    int index = 0;
    int lastModal = -1;
    const GameObject* lastModalObject = nullptr;
    int targetIndex = -1;

    void Walk(const GameObject& node)
    {
        // An inactive object takes no number and hides its whole subtree.
        if (!node.activeSelf()) return;
        const int mine = index++;
        if (&node == target) targetIndex = mine;
        if (const auto* m = node.GetComponent<Modal>(); m && m->isActiveAndEnabled()) {
            lastModal = mine;
            lastModalObject = &node;
        }
        for (int i = 0; i < node.childCount(); ++i) Walk(*node.GetChild(i));
    }

    void WalkAll()
    {
        for (const GameObject* root : SceneManager::AllRoots()) Walk(*root);
    }
};

} // namespace

GameObject* Modal::Topmost()
{
    DrawOrder order;
    order.WalkAll();
    return const_cast<GameObject*>(order.lastModalObject);
}

bool Modal::AcceptsInput(const GameObject& target)
{
    if (!target.activeInHierarchy()) return false;
    DrawOrder order;
    order.target = &target;
    order.WalkAll();
    // With a root 0, a modal panel 1, its button 2 and a later sibling 3, only the root is
    // refused. Without a panel lastModal stays -1 and every active target passes.
    return order.targetIndex >= order.lastModal;
}

void Modal::OnEnable() { shownAt_ = Time::unscaledTime(); }

bool Modal::PressSettled(const GameObject& control, double pressedAt)
{
    const Modal* panel = nullptr;
    for (const GameObject* at = &control; at && !panel; at = at->parent())
        if (const auto* m = at->GetComponent<Modal>(); m && m->isActiveAndEnabled()) panel = m;
    if (!panel) return true;
    double appeared = panel->shownAt();
    // The later appearance counts: a panel shown at 10.0 with a button shown at 10.5 accepts
    // presses on that button from 10.75.
    if (const auto* button = control.GetComponent<Button>()) appeared = std::max(appeared, button->shownAt());
    return pressedAt >= appeared + PressGuard;
}

} // namespace Engine
