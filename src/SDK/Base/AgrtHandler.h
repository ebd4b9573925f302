#pragma once
// The agreement service: the privacy policy and terms pages the game links to.
#include "SDK/Base/ServHandler.h"

#include <string>

namespace Talvek::SDK {

class AgrtHandler : public ServHandler {
public:
    virtual std::string PrivUrl() const = 0;
    virtual std::string ServUrl() const = 0;
};

} // namespace Talvek::SDK
