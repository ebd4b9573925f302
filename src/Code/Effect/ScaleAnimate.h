#pragma once
// A pulsing scale: while OpenState is on, the object grows at AnimateSpeed per second up to
// MaximumSize, then shrinks down to MinimumSize, and so on, uniformly on all axes.
#include "Engine/Component.h"

namespace Engine {
class FieldList;
}

class ScaleAnimate : public Engine::Component {
public:
    bool OpenState = true;
    float MinimumSize = 0.8f;
    float MaximumSize = 1.2f;
    float AnimateSpeed = 0.2f;

    bool growing() const { return _direct_flag; }
    // One step of the pulse over frame seconds.
    void Animate(float frame);

    static void Declare(Engine::FieldList& fields);

protected:
    void Update() override;

private:
    bool _direct_flag = true;
};
