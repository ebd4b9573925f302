#pragma once
// The word list service: its start loads the list; invoking it only confirms.
#include "SDK/Base/NetHandler.h"

#include <string>

namespace Talvek::SDK {

class PbzHandler : public NetHandler {
public:
    void Call() override { Back(); }
    // True when info holds a listed word, which is then given back in word.
    virtual bool CheckWord(const std::string& info, std::string& word) = 0;
};

} // namespace Talvek::SDK
