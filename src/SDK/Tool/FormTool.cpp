#include "SDK/Tool/FormTool.h"

#include "Engine/GameObject.h"
#include "Engine/Prefab.h"

namespace Talvek::SDK {

Engine::GameObject* FormTool::Show(std::string_view path)
{
    // Templates are root panels with their own full-screen rectangle; as roots of the active
    // scene they already draw above it.
    Engine::GameObject* form = Engine::Prefab::Instantiate(path);
    form->SetLocalPosition({0.0f, 0.0f, 0.0f});
    form->rect().sizeDelta = {0.0f, 0.0f};
    form->SetLocalScale({1.0f, 1.0f, 1.0f});
    return form;
}

void ShownForm::Set(Engine::GameObject* form)
{
    form_ = form;
    alive_ = form ? form->AliveToken() : std::weak_ptr<const void>();
}

Engine::GameObject* ShownForm::Get() const { return alive_.expired() ? nullptr : form_; }

void ShownForm::Close()
{
    if (Engine::GameObject* form = Get()) {
        form->SetActive(false);
        Engine::GameObject::Destroy(form);
    }
    Set(nullptr);
}

} // namespace Talvek::SDK
