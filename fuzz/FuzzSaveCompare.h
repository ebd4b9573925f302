#pragma once
// The save target's round trip: a save the game wrote, restored and saved again, must be written
// as it was, but for the land a restore adds (a school whose land is below "AreaInit" gains it).
#include <string>

namespace Fuzz {

// What second, the save written after restoring first, holds beyond first and that land; empty
// when nothing. Reads "AreaInit" from the configuration registry.
std::string SavedAgainDiffers(const std::string& first, const std::string& second);

} // namespace Fuzz
