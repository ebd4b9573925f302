#pragma once
// Shared by the fuzz targets: the shipped resources as the resource root, the configuration
// loaded once, and a quiet log (a loader's refusal is logged, not a finding).
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Fuzz {

// The save key's default setting; a save enciphered with another key does not decipher.
inline constexpr const char* SaveKey = "c7esGInRBc6f8Mzz8wDfTPQwOJ6pzZnI";

// The resource root from VELMORA_RES, else the source tree's res/.
void UseShippedResources();
// UseShippedResources, then the configuration registry filled from it.
void LoadShippedConfiguration();
void QuietLog();

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace Fuzz
