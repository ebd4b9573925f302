#pragma once
// Hides its own object ShowTime seconds after each activation.
#include "Engine/Component.h"

namespace Engine {
class FieldList;
}

class ObjectTimer : public Engine::Component {
public:
    float ShowTime = 2.0f;

    static void Declare(Engine::FieldList& fields);

protected:
    void Start() override { _now_time = 0.0f; }
    void Update() override;

private:
    float _now_time = 0.0f;
};
