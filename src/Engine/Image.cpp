/*
 * Registers Image's data members with a FieldList, each under the member's own name.
 */
#include "Engine/Image.h"

#include "Engine/ComponentType.h"

namespace Engine {

void Image::Declare(FieldList& f)
{
    f.Add("sprite", &Image::sprite);
    f.Add("color", &Image::color);
    f.Add("raycastTarget", &Image::raycastTarget);
    f.Add("keepProportions", &Image::keepProportions);
}

} // namespace Engine
