/*
 * Decides on each game day which triggers to start, work or stop, by holding three configuration
 * tables against the school's clock. Every row finds its trigger through Scheduled and runs inside
 * Row, which confines an exception to that row. Of a trigger only the working flag is saved: Pack
 * writes it as text and Init puts it back without calling Start, so a campaign that was under way
 * goes on with Work instead of starting again.
 */
#include "Scripts/EventProducer.h"

#include <exception>
#include <optional>
#include <utility>

#include "Engine/Log.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/StageManager.h"

using Velmora::Base::Table;

namespace {

// One schedule row: a fault skips the rest of that row only.
template <typename F>
void Row(F&& step)
{
    // Only exceptions derived from std::exception are caught here; anything else leaves Row and
    // ends the day's run.
    try {
        step();
    } catch (const std::exception& ex) {
        Engine::Log(Engine::LogLevel::Error, ex.what());
    }
}

struct Today {
    std::int32_t year;
    std::int32_t month;
    std::int32_t day;
};

Today Date(StageManager& stage)
{
    const Velmora::Base::ITimeManager& clock = stage.SchoolInfo().TimeManager();
    return {clock.CurrentYear(), clock.CurrentMonth(), clock.CurrentDay()};
}

} // namespace

EventProducer::EventTrigger* EventProducer::GetEventTrigger(const std::string& name) const
{
    const auto* trigger = _trigger_dict.find(name);
    return trigger ? trigger->get() : nullptr;
}

void EventProducer::RegisterTrigger(const std::string& name, std::unique_ptr<EventTrigger> trigger)
{
    _trigger_dict.set(name, std::move(trigger));
}

EventProducer::EventTrigger* EventProducer::Scheduled(const std::string& key) const
{
    EventTrigger* trigger = GetEventTrigger(key);
    if (!trigger) Engine::Log(Engine::LogLevel::Error, key);
    return trigger;
}

void EventProducer::Work()
{
    WorkPoint();
    WorkFixed();
    WorkEmploy();
}

void EventProducer::WorkPoint()
{
    const Today today = Date(_stage_manager);
    for (const auto& row : Velmora::Conf::ConfManager::Instance().TriggerPoints) {
        Row([&] {
            EventTrigger* trigger = Scheduled(row->key);
            if (!trigger) return;
            // A year of 1 or more is a period: with 3, the row can fire in years 3, 6 and 9. With
            // 0 or less the year is not tested.
            if (row->year >= 1 && Velmora::Base::WrapMod(today.year, row->year) != 0) return;
            const bool every_month = row->month < 0;
            // A negative month stands for every month, and beside it a negative day stands for
            // every day. Month -1 with day 15 fires on the 15th of each month, and -1 with -1
            // fires daily. Beside a named month the day must match exactly.
            const bool fires = (row->month == today.month && row->day == today.day) ||
                               (every_month && row->day == today.day) || (every_month && row->day < 0);
            if (!fires) return;
            // A single date is a whole run in one day, so all three hooks are called in a row.
            trigger->Start();
            trigger->Work();
            trigger->Stop();
        });
    }
}

void EventProducer::WorkFixed()
{
    const Today today = Date(_stage_manager);
    for (const auto& row : Velmora::Conf::ConfManager::Instance().TriggerFixeds) {
        Row([&] {
            EventTrigger* trigger = Scheduled(row->key);
            if (!trigger) return;
            // The begin day calls only Start and the end day only Stop; Work is kept for the days
            // strictly between them.
            if (today.month == row->begin_month && today.day == row->begin_day) {
                trigger->Start();
                return;
            }
            if (today.month == row->end_month && today.day == row->end_day) {
                trigger->Stop();
                return;
            }
            // A window that runs across the year end is compared on months counted past December.
            std::int32_t end_month = row->end_month;
            std::int32_t month = today.month;
            // Take a window from 11/20 to 2/10: the end month becomes 14. On January 5 the month
            // becomes 13, and 13/5 lies between 11/20 and 14/10. In December the month stays 12,
            // which is also inside.
            if (row->end_month < row->begin_month) {
                end_month += 12;
                if (month < row->begin_month) month += 12;
            }
            // Pairs compare the month first and the day only when the months are equal.
            const auto now = std::make_pair(month, today.day);
            if (std::make_pair(row->begin_month, row->begin_day) < now && now < std::make_pair(end_month, row->end_day))
                trigger->Work();
        });
    }
}

void EventProducer::WorkEmploy()
{
    const Velmora::Data::TeacherInfo& teachers = _stage_manager.SchoolInfo().TeacherInfo();
    for (const auto& entry : Velmora::Conf::ConfManager::Instance().EmployItems) {
        // Named copies: a lambda may not capture a structured binding before C++20's fix (clang 14).
        const std::int32_t id = entry.first;
        const auto& item = entry.second;
        Row([&] {
            // Channels that name no trigger are passed over without a log entry, and so are
            // channels whose campaign is not open.
            if (!item->trigger || !teachers.IsEmploy(id)) return;
            EventTrigger* trigger = Scheduled(*item->trigger);
            if (!trigger) return;
            // An idle trigger gets Start and no Work on that day; Work comes on later days, once
            // the trigger reports itself as working.
            if (trigger->IsWork()) trigger->Work();
            else trigger->Start();
        });
    }
}

void EventProducer::StopEmploy(std::int32_t id)
{
    // Raised from the model's day hook: a fault here must not cut that day short.
    Row([&] {
        // Uses GetEventTrigger and not Scheduled, so a key that is not registered is passed over
        // without a log entry.
        const auto* item = Velmora::Conf::ConfManager::Instance().EmployItems.find(id);
        if (!item || !(*item)->trigger) return;
        if (EventTrigger* trigger = GetEventTrigger(*(*item)->trigger)) trigger->Stop();
    });
}

void EventProducer::Reset()
{
    for (auto& [key, trigger] : _trigger_dict) trigger->SetIsWork(false);
}

void EventProducer::Init(const Table* table)
{
    // Done before the table is looked at, so a trigger that the saved flags do not mention, or a
    // missing table, ends up idle.
    Reset();
    if (!table || !table->is_object()) return;
    const auto* flags = Velmora::Base::Find(*table, "flags");
    if (!flags || !flags->is_object()) return;
    for (const auto& [key, value] : flags->items()) {
        EventTrigger* trigger = GetEventTrigger(key);
        // Flags for unknown keys are dropped, so the triggers must be registered before Init for
        // their state to come back.
        if (!trigger) continue;
        const std::optional<std::string> text = Velmora::Base::TextForm(value);
        const std::optional<bool> flag = text ? Velmora::Base::ParseBool(*text) : std::nullopt;
        // A value that is no boolean text leaves the trigger idle.
        trigger->SetIsWork(flag.value_or(false));
    }
}

Table EventProducer::Pack() const
{
    Table flags = Table::object();
    for (const auto& [key, trigger] : _trigger_dict) flags[key] = trigger->IsWork() ? "True" : "False";
    Table table = Table::object();
    table["flags"] = std::move(flags);
    return table;
}
