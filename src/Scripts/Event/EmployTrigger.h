#pragma once
// The triggers of the four recruitment channels. While a channel's campaign is open the registry
// works its trigger every game day; a trigger posts at most one candidate a day, and only once
// the channel's cool-down has run out. Start and stop post the channel's notices.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Event/CommonTrigger.h"

namespace Velmora::Event {

class EmployTrigger : public CommonTrigger {
public:
    // Weighted over TeachSubjects; a subject whose teachers fall short weighs 100 times more.
    // Subject 1 when the draw takes nothing.
    std::int32_t RandomSubject() const;

protected:
    // prefix names the channel's events: prefix + "Start", "Work", "Stop".
    EmployTrigger(Data::SchoolInfo& school, IEventManager& manager, std::int32_t channel, std::string prefix);

    void OnStart() override;
    void OnWork() override;
    void OnStop() override;
    // Posts the day's candidate, or nothing when the draw yields none.
    virtual void Offer() = 0;

    // The current year minus an age drawn from the level's range.
    std::int32_t RandomBirth(std::int32_t level) const;
    void Post(const std::string& suffix, std::initializer_list<std::pair<const char*, std::int32_t>> args);
    // The last row of list whose school_level is the school's; nullptr when none.
    template <typename Row>
    const Row* LevelRow(const Conf::RecordList<Row>& list) const;

private:
    std::int32_t _channel;
    std::string _prefix;
};

// One teacher for cost plus fee (the Head and Inti channels).
template <typename Row>
class PaidEmployTrigger : public EmployTrigger {
public:
    // The level of an affordable entry drawn by weight, with its wage, cost and fee; -1 (and
    // zeros) when nothing is affordable.
    std::int32_t RandomLevel(std::int32_t& wage, std::int32_t& cost, std::int32_t& fee) const;

protected:
    PaidEmployTrigger(Data::SchoolInfo& school, IEventManager& manager, std::int32_t channel, std::string prefix,
                      const Conf::RecordList<Row>& rows)
        : EmployTrigger(school, manager, channel, std::move(prefix)), _rows(rows)
    {}
    void Offer() override;

private:
    const Conf::RecordList<Row>& _rows;
};

class IntiEmployTrigger : public PaidEmployTrigger<Conf::EmployInti> {
public:
    IntiEmployTrigger(Data::SchoolInfo& school, IEventManager& manager);
};

class HeadEmployTrigger : public PaidEmployTrigger<Conf::EmployHead> {
public:
    HeadEmployTrigger(Data::SchoolInfo& school, IEventManager& manager);
};

// One free teacher.
class SelfEmployTrigger : public EmployTrigger {
public:
    SelfEmployTrigger(Data::SchoolInfo& school, IEventManager& manager);
    // A level drawn by weight over the row of the school level, with its wage; -1 when none.
    std::int32_t RandomLevel(std::int32_t& wage) const;

protected:
    void Offer() override;
};

// A free group of trained teachers of one level and subject.
class TrainEmployTrigger : public EmployTrigger {
public:
    TrainEmployTrigger(Data::SchoolInfo& school, IEventManager& manager);

protected:
    void Offer() override;
};

} // namespace Velmora::Event
