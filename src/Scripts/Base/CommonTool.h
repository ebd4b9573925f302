#pragma once
// The short amount text shown to the player: amounts from ten thousand up are cut (never
// rounded) to one decimal of 万 or 亿; smaller and negative amounts stay in full.
#include <cstdint>
#include <string>

namespace Velmora::Base {

class CommonTool {
public:
    CommonTool() = delete;

    static std::string ValueToCStr(std::int64_t value);
};

} // namespace Velmora::Base
