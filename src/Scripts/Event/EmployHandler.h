#pragma once
// The popups of the recruitment campaigns: each channel's start and stop notices, and its
// candidate offer, where Left declines, Middle shows the staffing screen over the popup and
// Right hires (paying cost plus fee on the paid channels). Hiring and declining both start the
// channel's cool-down.
#include <cstdint>
#include <string>
#include <vector>

#include "Scripts/Command/HireCandidate.h"
#include "Scripts/Event/CommonHandler.h"

class StageManager;
class TstateControl;

namespace Velmora::Event {

// A start or stop notice: the row's texts as they stand, Middle ends the event.
class EmployNoticeHandler : public CommonHandler {
public:
    EmployNoticeHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                        const std::string& name);
};

class EmployWorkHandler : public CommonHandler {
public:
    void OnStateClick();
    void OnEmployClick();

protected:
    EmployWorkHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                      Engine::GameObject* state_panel, std::int32_t channel, const std::string& name);

    void OnHandle(EventInfo& info) override;
    // Decline.
    void OnClick() override;
    // Reads the candidate from the event and answers the content's arguments.
    virtual std::vector<std::string> ReadOffer(const EventInfo& info) = 0;
    // The candidate read by ReadOffer, with what hiring costs.
    virtual Command::Candidate Offered() const = 0;

    // The birth year of the event, or one drawn now for the level when the event has none.
    std::int32_t ReadBirth(const EventInfo& info, std::int32_t level) const;
    std::int32_t Age(std::int32_t birth) const;
    static std::string LevelName(std::int32_t level);
    static std::string SubjectName(std::int32_t subject);

    std::int32_t _channel;
    TstateControl* _state_control;
};

// One paid teacher: content {0} age, {1} level, {2} subject, {3} wage, {4} cost, {5} fee, the
// amounts shortened.
class PaidEmployWorkHandler : public EmployWorkHandler {
protected:
    using EmployWorkHandler::EmployWorkHandler;
    std::vector<std::string> ReadOffer(const EventInfo& info) override;
    Command::Candidate Offered() const override;

    std::int32_t _level = 0;
    std::int32_t _subject = 0;
    std::int32_t _wage = 0;
    std::int32_t _cost = 0;
    std::int32_t _fee = 0;
    std::int32_t _birth = 0;
};

class IntiEmployWorkHandler : public PaidEmployWorkHandler {
public:
    IntiEmployWorkHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                          Engine::GameObject* state_panel);
};

class HeadEmployWorkHandler : public PaidEmployWorkHandler {
public:
    HeadEmployWorkHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                          Engine::GameObject* state_panel);
};

// One free teacher: content {0} age, {1} level, {2} subject, {3} wage in full.
class SelfEmployWorkHandler : public EmployWorkHandler {
public:
    SelfEmployWorkHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                          Engine::GameObject* state_panel);

protected:
    std::vector<std::string> ReadOffer(const EventInfo& info) override;
    Command::Candidate Offered() const override;

private:
    std::int32_t _level = 0;
    std::int32_t _subject = 0;
    std::int32_t _wage = 0;
    std::int32_t _birth = 0;
};

// A free group: content {0} count, {1} subject, {2} wage in full.
class TrainEmployWorkHandler : public EmployWorkHandler {
public:
    TrainEmployWorkHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                           Engine::GameObject* state_panel);

protected:
    std::vector<std::string> ReadOffer(const EventInfo& info) override;
    Command::Candidate Offered() const override;

private:
    std::int32_t _level = 0;
    std::int32_t _subject = 0;
    std::int32_t _wage = 0;
    std::int32_t _count = 0;
};

} // namespace Velmora::Event
