#pragma once
// A row of the recommendation dialog: name, description, icon and a download button.
#include <memory>

#include "Engine/Component.h"
#include "SDK/Chnl/RecData.h"

namespace Engine {
class FieldList;
class Image;
class Text;
} // namespace Engine

namespace Talvek::SDK {

class RecPage : public Engine::Component {
public:
    Engine::Text* NameText = nullptr;
    Engine::Text* DescText = nullptr;
    Engine::Image* IconImage = nullptr;
    std::shared_ptr<RecData> data;

    // Fills the row; the icon is downloaded unless the record has it cached.
    void Show(std::shared_ptr<RecData> record);
    // Opens the game's download page through the desktop's opener (http and https only).
    void DownClick();

    static void Declare(Engine::FieldList& fields);
};

} // namespace Talvek::SDK
