#include "SDK/Chnl/AgrtForm.h"

#include "Engine/Button.h"
#include "Engine/ComponentType.h"
#include "Engine/Quit.h"
#include "Engine/Url.h"
#include "SDK/Chnl/HyperLink.h"

namespace Talvek::SDK {

void AgrtForm::Declare(Engine::FieldList& f)
{
    f.Add("AgreeBtn", &AgrtForm::AgreeBtn);
    f.Add("HyperLink", &AgrtForm::HyperLink);
    f.Method("RefuseClick", &AgrtForm::RefuseClick);
}

void AgrtForm::Awake()
{
    urls.clear();
    if (HyperLink) HyperLink->OnLinkClick.Add([this](const std::string& name) { OnLinkClick(name); }, this);
}

void AgrtForm::AppendUrl(const std::string& name, const std::string& url) { urls[name] = url; }

void AgrtForm::SetAgree(std::function<void()> call)
{
    if (!AgreeBtn) return;
    AgreeBtn->onClick.RemoveAllListeners();
    if (call) AgreeBtn->onClick.AddListener(std::move(call));
}

void AgrtForm::RefuseClick() { Engine::Quit::Request(); }

void AgrtForm::OnLinkClick(const std::string& name)
{
    // Without a service host the link opens the document of that name shipped with the game;
    // the opener starts no shell.
    const auto it = urls.find(name);
    Engine::Url::OpenDocument(it != urls.end() && !it->second.empty() ? it->second : name);
}

} // namespace Talvek::SDK
