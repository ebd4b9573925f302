#pragma once
// The statistics service: custom events and page times; invoking it only confirms.
#include "SDK/Base/ServHandler.h"

#include <string>

namespace Talvek::SDK {

class StatHandler : public ServHandler {
public:
    void Call() override { Back(); }
    virtual void AppendStat(const std::string& key) = 0;
    virtual void AppendStat(const std::string& key, int value) = 0;
    virtual void AppendStat(const std::string& key, const std::string& value) = 0;
    virtual void OpenPanel(const std::string& panel_name) = 0;
    virtual void ClosePanel(const std::string& panel_name) = 0;
};

} // namespace Talvek::SDK
