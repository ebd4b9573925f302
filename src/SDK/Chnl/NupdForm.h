#pragma once
// The optional update notice: the download page and a close button the service binds.
#include <functional>

#include "SDK/Chnl/FupdForm.h"

namespace Engine {
class Button;
}

namespace Talvek::SDK {

class NupdForm : public FupdForm {
public:
    Engine::Button* CloseBtn = nullptr;

    // The close button's only run-time listener becomes call.
    void SetClose(std::function<void()> call);

    static void Declare(Engine::FieldList& fields);
};

} // namespace Talvek::SDK
