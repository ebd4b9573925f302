#pragma once
// A decorative slideshow: while shown, one image cycles through its pictures, each brightening
// from alpha 0.41 to 0.70 and fading back to 0.40 over 60 steps of 0.1 s before the next one
// replaces it. Every enabling starts again at the first picture.
#include <string>
#include <vector>

#include "Engine/Component.h"

namespace Engine {
class FieldList;
class Image;
} // namespace Engine

class ImageControl : public Engine::Component {
public:
    Engine::Image* ShowImage = nullptr;
    // Sprite names in display order ("Image/stage_gate").
    std::vector<std::string> ShowSprites;

    bool Running() const;

    static void Declare(Engine::FieldList& fields);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine ShowRun();

    Engine::RoutineHandle _show_routine;
};
