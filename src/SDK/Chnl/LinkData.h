#pragma once
// One row of the link list: a title, an icon address, the text the row shows and copies, and a
// jump target. The downloaded icon stays cached for later openings of the dialog.
#include <memory>
#include <optional>
#include <string>

#include "Engine/MemorySprite.h"
#include "Scripts/Base/TableValue.h"

namespace Talvek::SDK {

// A downloaded icon, decoded and registered for drawing.
using IconSprite = std::shared_ptr<const Engine::MemorySprite>;

struct LinkData {
    // The record of a link object; nothing when "name", "icon" or "key" is missing.
    static std::optional<LinkData> Parse(const Velmora::Base::Table& table);

    std::string name;
    std::string icon;
    std::string key;
    std::string path;
    IconSprite image;
};

} // namespace Talvek::SDK
