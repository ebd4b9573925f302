#pragma once
// Engine settings at start-up: the target frame rate and a screen that never sleeps. (The engine
// has no usage analytics or performance reporting to switch off.)
#include <cstdint>

#include "Engine/Component.h"

namespace Engine {
class FieldList;
}

class EngineControl : public Engine::Component {
public:
    std::int32_t FrameRate = 30;

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
};
