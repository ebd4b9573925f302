#pragma once
// One recommended game: its download page, name, icon address, package id, one-line description
// and display weight (0 or less hides it). The downloaded icon stays cached.
#include <cstdint>
#include <optional>
#include <string>

#include "SDK/Chnl/LinkData.h"

namespace Talvek::SDK {

struct RecData {
    // The record of a game object; nothing when a member is missing, "prio" is not an integer
    // or the download page is not an http(s) address (both logged).
    static std::optional<RecData> Parse(const Velmora::Base::Table& table);

    std::string url;
    std::string name;
    std::string icon;
    std::string code;
    std::string desc;
    std::int32_t prio = 0;
    IconSprite image;
};

} // namespace Talvek::SDK
