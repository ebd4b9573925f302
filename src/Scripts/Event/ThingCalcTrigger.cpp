/*
 * Walks the incident table once per working day and, for each record, either settles an outcome
 * that has fallen due or tries to start the incident. Starting goes from CalcAppear, which finds
 * whom it concerns, through Roll, which decides the chance, to Appear, which stores days and
 * arguments and posts the event. On a later day CalcResult reads the choice from those stored
 * arguments and posts an outcome. The records are the only link between the two days.
 */
#include "Scripts/Event/ThingCalcTrigger.h"

#include <utility>
#include <vector>

#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/Data/ThingInfo.h"
#include "Scripts/Event/ThingArgs.h"

namespace Velmora::Event {

namespace {

// A uniform entry of a list that may be empty.
bool PickEntry(const std::vector<int>& list, std::int32_t& entry)
{
    if (list.empty()) return false;
    // The upper bound of Random is exclusive, so the size itself is the right bound; an empty list
    // would leave no valid index, hence the test before it.
    entry = list[static_cast<std::size_t>(Conf::ConfManager::Random(0, static_cast<int>(list.size())))];
    return true;
}

} // namespace

void ThingCalcTrigger::OnWork()
{
    bool appeared = false;
    for (const auto& [id, item] : Conf().ThingItems) {
        Data::ThingData& data = _school_info.ThingInfo().GetThing(id);
        // Called ahead of all the filters, and the loop never breaks off after an appearance, so
        // that every record is refreshed each day. An incident settled today cannot also appear
        // today.
        if (data.RefreshDay()) {
            CalcResult(*item, data);
            continue;
        }
        if (_school_info.Level() < item->level_limit) continue;
        // A negative flag restricts the incident to days outside the terms, a positive one to days
        // within them, and 0 allows both.
        if (item->teach_flag < 0 && _school_info.Teach()) continue;
        if (item->teach_flag > 0 && !_school_info.Teach()) continue;
        // The money must exceed use_money: exactly 500 is not enough for an incident that needs
        // 500.
        if (data.KeepDay() != 0 || _school_info.Money() <= item->use_money || appeared) continue;
        appeared = CalcAppear(*item, data);
    }
}

// Both limits of a band are inclusive. Bands that overlap each get their own roll: with two at
// rate 50, the first wins in 50% of cases and the second in half of the rest, 25%.
const Conf::ThingAppear* ThingCalcTrigger::Roll(const Conf::ThingItem& item_conf, std::int64_t value)
{
    for (const auto& band : Conf().ThingAppears.Get(item_conf.id)) {
        if (value < band->down_limit || value > band->up_limit) continue;
        if (Conf::ConfManager::Random(0, 100) < band->rate) return band.get();
    }
    return nullptr;
}

void ThingCalcTrigger::Appear(const Conf::ThingItem& item_conf, Data::ThingData& data, const Conf::ThingAppear& band,
                              Base::Table args)
{
    // The added 1 makes the upper limit reachable: keep_down 2 and keep_up 4 call Random(2, 5),
    // which gives 2, 3 or 4.
    data.SetKeepDay(Conf::ConfManager::Random(band.keep_down, Base::WrapAdd(band.keep_up, 1)));
    data.SetResultDay(Conf::ConfManager::Random(band.result_down, Base::WrapAdd(band.result_up, 1)));
    // The record must get its arguments before the next line moves them away into the event.
    data.SetArgs(args);
    UngatedTrigger::Post("ThingAppear", item_conf.id, std::move(args));
}

bool ThingCalcTrigger::CalcAppear(const Conf::ThingItem& item_conf, Data::ThingData& data)
{
    switch (ThingFamily(item_conf.id)) {
    case 1:
        // A class that is absent, has a test state other than None, offers no fitting level or
        // fails its roll only passes the turn to the next one, so several classes mean several
        // chances in one day.
        for (const int grade : Conf().RandomGradeList()) {
            const Data::GradeInfo* info = _school_info.StudentInfo().GetGradeInfo(grade, false);
            if (info == nullptr || info->HTestData().State() != Data::HTestState::None) continue;
            std::int32_t level = -1;
            std::int32_t skill = 0;
            if (!RandStudentLv(*info, item_conf, level, skill)) continue;
            const Conf::ThingAppear* band = Roll(item_conf, _school_info.GetValue(item_conf.limit_type, grade, level));
            if (band == nullptr) continue;
            Appear(item_conf, data, *band,
                   {{"grade", grade}, {"level", level}, {"skill", skill}, {"count", item_conf.count}});
            return true;
        }
        return false;
    case 2: {
        std::int32_t level = -1;
        std::int32_t subject = -1;
        if (!RandTeacherLv(_school_info.TeacherInfo(), item_conf, level, subject)) return false;
        const std::int32_t birth = RandTeacherBth(level);
        const Conf::ThingAppear* band = Roll(item_conf, _school_info.GetValue(item_conf.limit_type, -1, -1));
        if (band == nullptr) return false;
        Appear(item_conf, data, *band,
               {{"level", level}, {"subject", subject}, {"count", item_conf.count}, {"birth", birth}});
        return true;
    }
    case 4: {
        const Data::HardwareInfo& hardware = _school_info.HardwareInfo();
        // A negative hkind accepts aging hardware of any kind. Once this condition holds, the
        // incident is rolled like those of the families below and carries no arguments.
        if (!(item_conf.hkind < 0 ? hardware.HaveAging() : hardware.HaveAging(item_conf.hkind))) return false;
        [[fallthrough]];
    }
    case 3:
    case 5:
    case 6: {
        const Conf::ThingAppear* band = Roll(item_conf, _school_info.GetValue(item_conf.limit_type, -1, -1));
        if (band == nullptr) return false;
        Appear(item_conf, data, *band, Base::Table::object());
        return true;
    }
    default: return false;
    }
}

bool ThingCalcTrigger::CalcResult(const Conf::ThingItem& item_conf, Data::ThingData& data)
{
    // Appear stores no "handle", so this reads -1 until a choice has been added; without rows for
    // that value there is no outcome.
    const std::int32_t handle = ThingArg(data.Args(), "handle");
    const auto* choices = Conf().ThingResult2s.find(item_conf.id);
    const auto* rows = choices ? choices->find(handle) : nullptr;
    if (rows == nullptr) return false;
    // The weights are shares of a fixed 100; what they leave over means no outcome.
    std::int32_t r = Conf::ConfManager::Random(0, 100);
    // With weights 30 and 50, draws 0 to 29 take the first row, 30 to 79 the second and 80 to 99
    // none. A draw of 45 fails against 30, drops to 15 and then falls below 50.
    for (const auto& row : *rows) {
        if (row->weight > r) {
            Post("ThingResult", {{"rid", row->rid}});
            return true;
        }
        r = Base::WrapSub(r, row->weight);
    }
    return false;
}

bool ThingCalcTrigger::RandStudentLv(const Data::GradeInfo& info, const Conf::ThingItem& conf, std::int32_t& level,
                                     std::int32_t& skill)
{
    skill = conf.skill;
    level = -1;
    if (conf.count < 1) return true;
    // An empty level list names nobody to draw from, so the incident cannot arise.
    if (conf.have_flag < 0) return PickEntry(conf.levels, level);
    std::vector<int> fitting;
    // The class needs more holders of the skill than the incident's count: a count of 2 takes at
    // least 3.
    for (const int candidate : conf.levels)
        if (info.GetLevelSkill(candidate, static_cast<Data::StudentSkill>(conf.skill)) > conf.count)
            fitting.push_back(candidate);
    return PickEntry(fitting, level);
}

bool ThingCalcTrigger::RandTeacherLv(const Data::TeacherInfo& info, const Conf::ThingItem& conf, std::int32_t& level,
                                     std::int32_t& subject)
{
    level = -1;
    subject = -1;
    if (conf.count <= 0) return true;
    // A negative flag means the teacher need not be on the staff, so the level comes straight from
    // the list and the subject from the weighted draw.
    if (conf.have_flag < 0) {
        if (!PickEntry(conf.levels, level)) return false;
        subject = RandTeacherSub(info);
        return true;
    }
    const std::vector<int> subjects = Conf().RandomSubjectList();
    // The first match wins, so levels listed earlier take precedence, and the order of the
    // subjects decides only within one level.
    for (const int candidate : conf.levels)
        for (const int id : subjects)
            if (info.SubjectLevelCount(id, candidate) > conf.count) {
                level = candidate;
                subject = id;
                return true;
            }
    return false;
}

// A subject for which CheckTeacher is false weighs a hundredfold. Two subjects of weight 5, the
// second of them lacking, weigh 5 and 500: of the 505 draws, 0 to 4 pick the first and the rest
// the second.
std::int32_t ThingCalcTrigger::RandTeacherSub(const Data::TeacherInfo& info)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> weights;
    std::int32_t sum = 0;
    for (const auto& [id, subject] : Conf().TeachSubjects) {
        const std::int32_t weight = info.CheckTeacher(id) ? subject->weight : Base::WrapMul(subject->weight, 100);
        weights.emplace_back(id, weight);
        sum = Base::WrapAdd(sum, weight);
    }
    std::int32_t r = Conf::ConfManager::Random(0, sum);
    for (const auto& [id, weight] : weights) {
        if (weight > r) return id;
        r = Base::WrapSub(r, weight);
    }
    // Subject 1 is the fallback when no weight exceeds what is left of the draw.
    return 1;
}

std::int32_t ThingCalcTrigger::RandTeacherBth(std::int32_t level) const
{
    // Level -1 comes from an incident that names no teachers, so no age is drawn for it. Otherwise
    // an age of 40 in 2025 gives 1985.
    if (level < 0) return 0;
    return Base::WrapSub(_school_info.TimeManager().CurrentYear(), Conf().RandomTeacherAge(level));
}

} // namespace Velmora::Event
