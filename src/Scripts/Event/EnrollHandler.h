#pragma once
// The popups of the enrolment campaign: the announcement opens the plan dialog, each wave of
// applicants is taken or declined, and the closing tally archives the campaign.
#include <cstdint>
#include <map>

#include "Scripts/Event/CommonHandler.h"

class EnrollControl;

namespace Velmora::Event {

class EnrollStartHandler : public CommonHandler {
public:
    EnrollStartHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                       Engine::GameObject* enroll_panel);

protected:
    // Opens the plan dialog over the popup; the event goes on once a plan is confirmed.
    void OnClick() override;
    virtual void Callback();

private:
    EnrollControl* _enroll_control;
};

class EnrollWorkHandler : public CommonHandler {
public:
    EnrollWorkHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);
    void OnEnrollClick();

protected:
    void OnHandle(EventInfo& info) override;

private:
    struct Wave {
        std::int32_t fees = 0;
        std::int32_t count = 0;
        std::map<std::int32_t, std::int32_t> students;
    };
    static Wave Read(const EventInfo& info);
};

class EnrollStopHandler : public CommonHandler {
public:
    EnrollStopHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager);

protected:
    void OnHandle(EventInfo& info) override;
    void OnClick() override;
};

} // namespace Velmora::Event
