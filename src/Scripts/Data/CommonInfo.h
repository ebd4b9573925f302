#pragma once
// A saved model object that knows its school and may act on the passing of days and months.
#include <cstdint>
#include <string>

#include "Scripts/Data/BasicInfo.h"
#include "Scripts/Data/ModelEvents.h"

namespace Velmora::Data {

class SchoolInfo;

class CommonInfo : public BasicInfo {
public:
    ~CommonInfo() override;
    // A copy would not be subscribed to the clock the way its original is.
    CommonInfo(const CommonInfo&) = delete;
    CommonInfo& operator=(const CommonInfo&) = delete;

    virtual void Dayhandle() {}
    virtual void MonthHandle() {}

protected:
    // Hooked objects subscribe Dayhandle, then MonthHandle, to the school's clock, so construction
    // order is hook order. Items whose hooks are both empty pass hooked = false.
    explicit CommonInfo(SchoolInfo& school, bool hooked = true);

    SchoolInfo& School() const { return _school_info; }

    static void DoChangeEvent(const ChangeEvent& change_event, std::int32_t value) { change_event.Raise(value); }
    static void DoChangeEvent(const ChangeLEvent& change_event, std::int64_t value) { change_event.Raise(value); }
    static void DoPromptEvent(const PromptEvent& prompt_event, const std::string& info) { prompt_event.Raise(info); }
    static void DoRefreshEvent(const RefreshEvent& refresh_event) { refresh_event.Raise(); }

private:
    SchoolInfo& _school_info;
    bool _hooked;
};

} // namespace Velmora::Data
