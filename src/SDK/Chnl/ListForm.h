#pragma once
// The shape of the link and recommendation dialogs: a close button the service binds and a
// list whose first child is the row template; rows beyond the template's are copies of it.
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Component.h"
#include "Engine/GameObject.h"

namespace Engine {
class Button;
class FieldList;
} // namespace Engine

namespace Talvek::SDK {

class ListForm : public Engine::Component {
public:
    Engine::Button* CloseBtn = nullptr;
    Engine::GameObject* ListPanel = nullptr;

    // The close button's only run-time listener becomes call.
    void SetClose(std::function<void()> call);

    static void Declare(Engine::FieldList& fields);

protected:
    // Hides every row, then shows one row of type Page per record, in order.
    template <typename Page, typename Data>
    void Fill(const std::vector<std::shared_ptr<Data>>& datas)
    {
        if (!ListPanel) return;
        for (int i = 0; i < ListPanel->childCount(); ++i) ListPanel->GetChild(i)->SetActive(false);
        for (std::size_t i = 0; i < datas.size(); ++i) {
            Engine::GameObject* row = Row(static_cast<int>(i));
            if (!row) return;
            row->SetActive(true);
            if (auto* page = row->GetComponent<Page>()) page->Show(datas[i]);
        }
    }

private:
    // The i-th row, a new copy of the first when there are fewer; null without a template row.
    Engine::GameObject* Row(int index);
};

} // namespace Talvek::SDK
