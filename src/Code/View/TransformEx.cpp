/*
 * Hands out the rows of a child list by index, so that callers can refill existing rows before the
 * list grows. HideChilds switches the rows off, then GetChildEx takes the row at an index or, in
 * its two creating forms, adds one at the end.
 */
#include "Code/View/TransformEx.h"

#include "Engine/GameObject.h"
#include "Engine/Prefab.h"

namespace {

constexpr Engine::Vector3 kUnitScale{1.0f, 1.0f, 1.0f};

} // namespace

void TransformEx::HideChilds(Engine::GameObject& form)
{
    for (int i = 0; i < form.childCount(); ++i) form.GetChild(i)->SetActive(false);
}

void TransformEx::HideChild(Engine::GameObject& form, int index)
{
    if (index < form.childCount()) form.GetChild(index)->SetActive(false);
}

Engine::GameObject* TransformEx::GetChildEx(Engine::GameObject& form, int index)
{
    if (index >= form.childCount()) return nullptr;
    Engine::GameObject* child = form.GetChild(index);
    child->SetActive(true);
    return child;
}

Engine::GameObject* TransformEx::GetChildEx(Engine::GameObject& form, int index, int refer)
{
    Engine::GameObject* child = nullptr;
    if (index < form.childCount()) {
        child = form.GetChild(index);
    } else {
        // The copy is appended, not placed at index: with 3 children, asking for index 7 yields
        // child 3. Rows land on their own index when they are requested in ascending order without
        // gaps.
        child = Engine::GameObject::Instantiate(*form.GetChild(refer), &form, true);
        child->SetLocalScale(kUnitScale);
    }
    child->SetActive(true);
    return child;
}

Engine::GameObject* TransformEx::GetChildEx(Engine::GameObject& form, int index, const std::string& path)
{
    // A row that HideChilds switched off stays hidden here until the caller activates it.
    if (index < form.childCount()) return form.GetChild(index);
    Engine::GameObject* child = Engine::Prefab::Instantiate(path, &form, true);
    child->SetLocalScale(kUnitScale);
    return child;
}
