#pragma once
// For the tests and benchmarks of long games: the stored games they are made of
// (tests/Scripts/fixtures/Save), and the length a game's text is stored in.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Scripts/Base/TableValue.h"

namespace LongGame {

inline Velmora::Base::Table Fixture(const char* name)
{
    std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/Scripts/fixtures/Save" / name);
    return Velmora::Base::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
}

// The stored length of a game text of n bytes: its AES blocks (padding adds one to a whole number
// of them) in Base64.
inline std::size_t StoredSize(std::size_t n) { return (16 * (n / 16 + 1) + 2) / 3 * 4; }

} // namespace LongGame
