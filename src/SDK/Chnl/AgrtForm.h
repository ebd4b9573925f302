#pragma once
// The agreement dialog: a text whose links "privacy" and "service" open the two documents, an
// agree button the service binds, and a refuse control that quits the game.
#include <functional>
#include <map>
#include <string>

#include "Engine/Component.h"

namespace Engine {
class Button;
class FieldList;
} // namespace Engine

namespace Talvek::SDK {

class HyperLink;

class AgrtForm : public Engine::Component {
public:
    Engine::Button* AgreeBtn = nullptr;
    Talvek::SDK::HyperLink* HyperLink = nullptr;

    void AppendUrl(const std::string& name, const std::string& url);
    // The agree button's only run-time listener becomes call.
    void SetAgree(std::function<void()> call);
    void RefuseClick();
    // Opens the address stored for name; nothing for a name without one.
    void OnLinkClick(const std::string& name);

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;

private:
    std::map<std::string, std::string> urls;
};

} // namespace Talvek::SDK
