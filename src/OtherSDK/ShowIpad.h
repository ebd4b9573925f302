#pragma once
// Shows the tablet or the phone variant of the same content, by the device's model name: a
// name starting with "ipad" (any case, blanks around ignored) picks Ipad, anything else Iphone.
#include <string_view>

#include "Engine/Component.h"

namespace Engine {
class FieldList;
class GameObject;
} // namespace Engine

class ShowIpad : public Engine::Component {
public:
    Engine::GameObject* Ipad = nullptr;
    Engine::GameObject* Iphone = nullptr;

    static bool IsTablet(std::string_view model);
    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
};
