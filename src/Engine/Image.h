#pragma once
// A picture: a named sprite drawn tinted by its colour, or, without a sprite, a rectangle of
// that colour. The colour's alpha is the image's opacity.
#include <string>

#include "Engine/Color.h"
#include "Engine/Component.h"

namespace Engine {

class FieldList;

class Image : public Component {
public:
    // Resource name of the sprite ("Image/icon_money"); empty for a plain colour.
    std::string sprite;
    Color color = Color::White();
    bool raycastTarget = true;
    // Fit the sprite into the rectangle keeping its width-to-height ratio.
    bool keepProportions = false;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    static void Declare(FieldList& fields);
};

} // namespace Engine
