#pragma once
// The built-in statistics service ("stat"): starts the analytics SDK with its key and the
// channel, then forwards the game's custom events and page begin and end notices.
#include "SDK/Base/StatHandler.h"

namespace Talvek::SDK {

class ServiceStatHandler : public StatHandler {
public:
    void Init(const Velmora::Base::Table& args) override;
    void AppendStat(const std::string& key) override;
    void AppendStat(const std::string& key, int value) override;
    void AppendStat(const std::string& key, const std::string& value) override;
    void OpenPanel(const std::string& panel_name) override;
    void ClosePanel(const std::string& panel_name) override;
};

} // namespace Talvek::SDK
