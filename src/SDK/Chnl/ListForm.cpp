/*
 * Binds the close button and hands out rows by index for Fill. Copied rows are kept, so a later
 * fill reuses them.
 */
#include "SDK/Chnl/ListForm.h"

#include "Engine/Button.h"
#include "Engine/ComponentType.h"

namespace Talvek::SDK {

void ListForm::Declare(Engine::FieldList& f)
{
    f.Add("CloseBtn", &ListForm::CloseBtn);
    f.Add("ListPanel", &ListForm::ListPanel);
}

void ListForm::SetClose(std::function<void()> call)
{
    if (!CloseBtn) return;
    CloseBtn->onClick.RemoveAllListeners();
    // An empty call leaves the button without a run-time listener.
    if (call) CloseBtn->onClick.AddListener(std::move(call));
}

Engine::GameObject* ListForm::Row(int index)
{
    if (index < ListPanel->childCount()) return ListPanel->GetChild(index);
    if (ListPanel->childCount() == 0) return nullptr;
    // Fill asks for rising indexes, so one copy is enough: with a single child, index 1 makes the
    // second row.
    Engine::GameObject* row = Engine::GameObject::Instantiate(*ListPanel->GetChild(0), ListPanel);
    row->SetLocalScale({1.0f, 1.0f, 1.0f});
    row->SetLocalPosition({0.0f, 0.0f, 0.0f});
    return row;
}

} // namespace Talvek::SDK
