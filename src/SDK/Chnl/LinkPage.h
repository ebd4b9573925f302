#pragma once
// A row of the link dialog: title, the text to copy, icon, and a jump control shown only when the
// link has a target.
#include <memory>

#include "Engine/Component.h"
#include "SDK/Chnl/LinkData.h"

namespace Engine {
class FieldList;
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Talvek::SDK {

class LinkPage : public Engine::Component {
public:
    Engine::Text* NameText = nullptr;
    Engine::Text* KeyText = nullptr;
    Engine::Image* IconImage = nullptr;
    Engine::GameObject* JumpObj = nullptr;
    std::shared_ptr<LinkData> data;

    // Fills the row; the icon is downloaded unless the record has it cached.
    void Show(std::shared_ptr<LinkData> record);
    // Copies the row's key to the clipboard through the host.
    void CopyClick();
    // Jumping into another app is not offered.
    void JumpClick() {}

    static void Declare(Engine::FieldList& fields);
};

} // namespace Talvek::SDK
