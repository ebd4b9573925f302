// Linked into every test program. CTest runs each test in its own process, several at once; a
// data folder per process keeps their saves, settings and word caches apart and away from the
// player's own. Child processes made by fork inherit the parent's folder.
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace {

const bool kSeparated = [] {
    const std::string own = std::string(VELMORA_TEST_DATA) + "/p" + std::to_string(::getpid());
    return ::setenv("VELMORA_DATA", own.c_str(), 1) == 0;
}();

} // namespace
