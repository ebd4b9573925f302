#pragma once
// The icon download of a list row: the image at an http(s) address, fetched once and cached in
// the row's record. Failures are logged after the row's prefixes.
#include <memory>
#include <string>

#include "Engine/Routine.h"
#include "SDK/Chnl/LinkData.h"

namespace Engine {
class Component;
}

namespace Talvek::SDK {

struct IconPrefix {
    const char* fail;  // the client's error text follows
    const char* error; // another status than 200 follows
};

// A routine for the row component; sets cache, a member of record (kept alive meanwhile), when
// the download succeeds.
Engine::Routine IconLoad(const Engine::Component& row, std::shared_ptr<const void> record, IconBytes& cache, std::string address,
                        IconPrefix prefix);

} // namespace Talvek::SDK
