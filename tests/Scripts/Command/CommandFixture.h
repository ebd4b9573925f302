#pragma once
// A small running school on the model's test tables, and a snapshot of everything a command may
// change, so that a refusal can be shown to have changed nothing.
#include <cstdint>
#include <deque>
#include <map>
#include <tuple>
#include <utility>

#include "../Data/ModelFixture.h"
#include "Scripts/Data/ActivityInfo.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/TeacherInfo.h"

namespace CommandTest {

using Velmora::Data::HardwareState;
using Velmora::Data::SchoolInfo;

// Money, land, repute, feels, the first activity's state, the teachers, loan, every item with its state and days, the
// next item number, and how often the school reported a change.
struct Snapshot {
    std::int64_t money = 0;
    std::int32_t area = 0;
    std::int32_t repute = 0;
    std::int32_t student_feel = 0;
    std::int32_t teacher_feel = 0;
    std::int32_t activity = 0;
    std::int32_t teachers = 0;
    std::int32_t rest_loan = 0;
    std::int32_t month_loan = 0;
    std::int32_t build_ident = 0;
    std::map<std::pair<std::int32_t, std::int32_t>, std::tuple<std::int32_t, HardwareState, std::int32_t>> items;
    int reports = 0;

    bool operator==(const Snapshot&) const = default;
};

// A new game with money 50000, land 100 (25 taken by two classrooms and an office) and repute 50.
class SchoolTest : public ModelTest::ModelTestBase {
protected:
    SchoolInfo school{clock};
    int reports = 0;

    SchoolTest()
    {
        school.Init("测试学校", false);
        school.IncreaseMoney(50000);
        school.IncreaseArea(100);
        school.IncreaseRepute(50);
        school.OnMoneyChange.Add([this](std::int64_t) { ++reports; });
        school.OnAreaChange.Add([this](std::int32_t) { ++reports; });
        school.OnReputeChange.Add([this](std::int32_t) { ++reports; });
        school.OnPrestigeChange.Add([this](std::int32_t) { ++reports; });
        school.HardwareInfo().OnDataRefresh.Add([this] { ++reports; });
    }

    Snapshot Take() const
    {
        Snapshot s;
        s.money = school.Money();
        s.area = school.Area();
        s.repute = school.Repute();
        s.student_feel = school.StudentFeel();
        s.teacher_feel = school.TeacherFeel();
        s.activity = school.ActivityInfo().GetActive(1);
        s.teachers = school.TeacherInfo().TotalCount();
        s.rest_loan = school.RestLoan();
        s.month_loan = school.MonthLoan();
        s.build_ident = school.HardwareInfo().BuildIdent();
        for (const auto& [kind, items] : school.HardwareInfo().HardwareDict())
            for (const auto& [ident, item] : items)
                s.items[{kind, ident}] = {item->Level(), item->State(), item->Days()};
        s.reports = reports;
        return s;
    }

    void Age(std::int32_t kind, std::int32_t ident)
    {
        school.HardwareInfo().GetHardware(kind, ident)->SetState(HardwareState::Aging);
    }

public:
    // Sets a field of a loaded table row until the test ends.
    void Patch(const std::int32_t& field, std::int32_t value) { patches.emplace_back(field, value); }

private:
    std::deque<ModelTest::ScopedRowValue<std::int32_t>> patches;
};

} // namespace CommandTest
