/*
 * Picks one class whose size differs from its target, draws a random group of leavers or joiners
 * for it and queues an event that carries them. OnWork narrows the configuration down by school
 * level and charge, then by the class's ratio, and passes the row to TransferOut or TransferIn.
 * The classes themselves are left unchanged; that waits for the player's answer to the event. Both
 * windows share this path and differ in their _window settings: which repute counts, whether
 * tuition is reckoned and which event names are used.
 */
#include "Scripts/Event/TransferTrigger.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"

namespace Velmora::Event {

namespace {

using Base::SatAdd;
using Base::WrapAdd;
using Base::WrapDiv;
using Base::WrapMul;
using Base::WrapSub;
using Data::TransferType;

// The load leaves weights and levels unchecked against each other; only their common part counts.
std::size_t Entries(const Conf::EnrollRandom& random_conf)
{
    return std::min(random_conf.weights.size(), random_conf.levels.size());
}

} // namespace

// An exact charge wins; otherwise the first row of the level stands in. Null means that the level
// has no rows at all. The row stays owned by the table.
const Conf::EnrollCharge* TransferTrigger::GetCharge(std::int32_t level, std::int32_t charge)
{
    const auto* rows = Conf().EnrollCharges.find(level);
    if (rows == nullptr || rows->empty()) return nullptr;
    for (const auto& row : *rows)
        if (row->charge == charge) return row.get();
    return rows->front().get();
}

const Conf::EnrollRandom* TransferTrigger::GetRandom(const Conf::EnrollCharge& charge_conf, std::int32_t ratio)
{
    const auto* rows = Conf().EnrollRandoms.find(charge_conf.id);
    if (rows == nullptr || rows->empty()) return nullptr;
    // Both ends of a range count, and the first fitting row wins: with ranges 0 to 80 and 80 to
    // 120, a ratio of 80 takes the first. A ratio outside every range, such as 200, also falls
    // back to the first row.
    for (const auto& row : *rows)
        if (row->down_ratio <= ratio && ratio <= row->up_ratio) return row.get();
    return rows->front().get();
}

void TransferTrigger::OnWork()
{
    const Data::EnrollInfo& enroll = _school_info.EnrollInfo();
    // Outside the transfer state nothing is drawn and no event is queued.
    if (!enroll.TransferState()) return;
    const Conf::EnrollCharge* charge_conf = GetCharge(enroll.SchoolLevel(), enroll.EnrollCharge());
    std::int32_t grade = 0;
    std::int32_t target = 0;
    const Data::GradeInfo* info = GetGrade(grade, target);
    if (charge_conf == nullptr || info == nullptr) return;
    const Data::EnrollData* data = enroll.GradeEnroll(grade);
    if (data == nullptr) return;
    const Conf::EnrollRandom* random_conf = GetRandom(*charge_conf, data->Ratio());
    if (random_conf == nullptr) return;
    // GetGrade has already dropped classes that sit exactly on target, so the other branch means a
    // target above the present size.
    if (target < info->TotalCount()) TransferOut(grade, target, *data, *info, *random_conf);
    else TransferIn(grade, target, *data, *info, *random_conf);
}

// Returns the first suitable class in the order of the list, so one call handles one class at
// most. The two output values are set only on success.
Data::GradeInfo* TransferTrigger::GetGrade(std::int32_t& grade, std::int32_t& target) const
{
    const Data::EnrollInfo& enroll = _school_info.EnrollInfo();
    for (const int key : Conf().RandomGradeList()) {
        const std::int32_t size = enroll.GradeTarget(key, _window.live_repute);
        Data::GradeInfo* info = _school_info.StudentInfo().GetGradeInfo(key, false);
        // Skipped are classes that are missing or empty, targets below 1 and classes already on
        // target, such as 40 students for a target of 40.
        if (info == nullptr || info->TotalCount() < 1 || size < 1 || size == info->TotalCount()) continue;
        grade = key;
        target = size;
        return info;
    }
    return nullptr;
}

void TransferTrigger::TransferOut(std::int32_t grade, std::int32_t target, const Data::EnrollData& enroll_data,
                                  const Data::GradeInfo& grade_info, const Conf::EnrollRandom& random_conf)
{
    const Data::EnrollInfo& enroll = _school_info.EnrollInfo();
    const std::int32_t total = grade_info.TotalCount();
    // The draw is a share of the plan, capped by the surplus. A plan of 200 gives Random the
    // bounds 25 and 50, and 230 students against a target of 200 cap the result at 30. A plan
    // below 4 gives the bounds 0 and 0.
    const std::int32_t plan = enroll.GradePlan(grade);
    // Never below the target.
    const std::int32_t n =
        std::min(Conf::ConfManager::Random(WrapDiv(plan, 8), WrapDiv(plan, 4)), WrapSub(total, target));

    // Only students without a skill leave.
    std::map<std::int32_t, std::int32_t> pool;
    // The pool is a working copy: each draw lowers it, so no level gives up more students than it
    // has, while the class stays untouched.
    for (const auto& [level, students] : grade_info.LevelDict())
        pool[level] = students.GetStudent(Data::StudentSkill::None);

    std::map<std::int32_t, std::int32_t> out;
    std::int32_t leavers = 0;
    std::int32_t charge = 0;
    const std::size_t entries = Entries(random_conf);
    // Candidates and their weight sum are rebuilt for each draw, because a level may have run
    // empty in the one before. With weights 50, 30 and 20 and the second level empty, the sum is
    // 70; an x of 55 passes the first, drops to 5 and picks the third.
    for (std::int32_t draw = 0; draw < n; ++draw) {
        std::vector<std::size_t> candidates;
        std::int32_t sum = 0;
        for (std::size_t i = 0; i < entries; ++i) {
            const auto it = pool.find(random_conf.levels[i]);
            if (it == pool.end() || it->second < 1) continue;
            candidates.push_back(i);
            sum = WrapAdd(sum, random_conf.weights[i]);
        }
        if (candidates.empty()) break;
        std::int32_t x = Conf::ConfManager::Random(0, sum);
        for (const std::size_t i : candidates) {
            if (x < random_conf.weights[i]) {
                const std::int32_t level = random_conf.levels[i];
                out[level] += 1;
                pool[level] -= 1;
                leavers += 1;
                // The total saturates instead of wrapping, so many large shares cannot turn the
                // charge negative.
                charge = SatAdd(charge, TuitionShare(level));
                break;
            }
            x = WrapSub(x, random_conf.weights[i]);
        }
    }
    if (leavers == 0) return;

    // The first matching cause wins, in the order of the tests. A class enrolled at school level 3
    // in a school now at 2 gives Level, even if the charge has risen too. With no match the reason
    // stays None.
    std::int32_t reason = TransferType::None;
    if (enroll_data.Level() > enroll.SchoolLevel()) reason = TransferType::Level;
    else if (enroll_data.Charge() < enroll.EnrollCharge()) reason = TransferType::Charge;
    else if (Conf().GetSchoolReputeL(enroll_data.Repute()) > Conf().GetSchoolReputeL(ReferenceRepute()))
        reason = TransferType::Repute;
    else if (_school_info.HardwareInfo().StudentCapacity() < _school_info.StudentInfo().TotalCount1())
        reason = TransferType::Hardware;

    std::unique_ptr<EventInfo> info = NewEvent(_window.out_event, grade, out, leavers, reason);
    // The charge must be set before AppendEvent, which takes the event over. Events of the first
    // window carry no such key, and their popups do not ask for it.
    if (_window.tuition) info->SetInt("charge", charge);
    _event_manager.AppendEvent(std::move(info));
}

void TransferTrigger::TransferIn(std::int32_t grade, std::int32_t target, const Data::EnrollData& enroll_data,
                                 const Data::GradeInfo& grade_info, const Conf::EnrollRandom& random_conf)
{
    const Data::EnrollInfo& enroll = _school_info.EnrollInfo();
    const std::int32_t total = grade_info.TotalCount();
    // With a target of 80, 70 students and room for 5, the bounds are 10 and 20, the gap is 10 and
    // the room brings n down to 5.
    const std::int32_t a = Conf::ConfManager::Random(WrapDiv(target, 8), WrapDiv(target, 4));
    // Never above the target, nor above the room the class has left: a saved plan near the 32-bit
    // top wraps the target (the capacity less the plan, then the total less that) to hundreds of
    // millions, and drawing each of them would hold one frame for seconds for joiners that no
    // class could seat.
    const std::int32_t n = std::min({a, WrapSub(target, total), grade_info.Room()});
    const Conf::SchoolLevel& school_level = *Conf().SchoolLevels.Get(enroll.SchoolLevel());

    std::map<std::int32_t, std::int32_t> in;
    std::int32_t joiners = 0;
    std::int32_t fees = 0;
    std::int32_t charge = 0;
    const std::size_t entries = Entries(random_conf);
    for (std::int32_t draw = 0; draw < n; ++draw) {
        // Joiners come from outside, so no level runs empty and the row's total weight serves
        // every draw. If the listed weights add up to less than the total, a draw past them picks
        // nobody: with 80 listed of 100, an x of 90 does. That is why joiners are counted apart
        // from n.
        std::int32_t x = Conf::ConfManager::Random(0, random_conf.total_weight);
        for (std::size_t i = 0; i < entries; ++i) {
            if (x < random_conf.weights[i]) {
                const std::int32_t level = random_conf.levels[i];
                in[level] += 1;
                joiners += 1;
                // Each joiner pays the choosing fee of the level drawn. The tuition share next to
                // it is 0 in the first window.
                fees = SatAdd(fees, school_level.choose_fees.Get(level));
                charge = SatAdd(charge, TuitionShare(level));
                break;
            }
            x = WrapSub(x, random_conf.weights[i]);
        }
    }
    if (joiners == 0) return;

    // A class joins for no hardware reason.
    std::int32_t reason = TransferType::None;
    // The comparisons run opposite to those for leavers, as here the school has become more
    // attractive. A class enrolled at a charge of 500 while the school now asks 400 gives Charge.
    if (enroll_data.Level() < enroll.SchoolLevel()) reason = TransferType::Level;
    else if (enroll_data.Charge() > enroll.EnrollCharge()) reason = TransferType::Charge;
    else if (Conf().GetSchoolReputeL(enroll_data.Repute()) < Conf().GetSchoolReputeL(ReferenceRepute()))
        reason = TransferType::Repute;

    std::unique_ptr<EventInfo> info = NewEvent(_window.in_event, grade, in, joiners, reason);
    info->SetInt("fees", fees);
    if (_window.tuition) info->SetInt("charge", charge);
    _event_manager.AppendEvent(std::move(info));
}

std::int32_t TransferTrigger::ReferenceRepute() const
{
    // The same flag goes to GradeTarget, so the target and the reason shown for it rest on the
    // same choice of repute.
    return _window.live_repute ? _school_info.Repute() : _school_info.EnrollInfo().SchoolRepute();
}

std::int32_t TransferTrigger::TuitionShare(std::int32_t level) const
{
    if (!_window.tuition) return 0;
    const Data::EnrollInfo& enroll = _school_info.EnrollInfo();
    const std::int32_t ratio = Conf().SchoolLevels.Get(enroll.SchoolLevel())->charge_ratios.Get(level);
    // Multiplying comes first because whole-number division would lose the ratio: a charge of 1000
    // and a ratio of 80 give 80000 / 200 = 400, while 80 / 200 alone would be 0.
    return WrapDiv(WrapMul(enroll.EnrollCharge(), ratio), 200);
}

std::unique_ptr<EventInfo> TransferTrigger::NewEvent(const char* name, std::int32_t grade,
                                                     const std::map<std::int32_t, std::int32_t>& movers,
                                                     std::int32_t count, std::int32_t reason)
{
    // Fills in what both directions share. TransferHandler reads these values back under the same
    // keys, so a key renamed here must change there too. The caller adds the money figures and
    // then queues the event.
    std::unique_ptr<EventInfo> info = _event_manager.AllocEvent();
    info->SetName(name);
    info->SetInt("grade", grade);
    info->Args()["info"] = Base::HashCodeTool::Encode(movers);
    info->SetInt("count", count);
    info->SetInt("reason", reason);
    return info;
}

// Both flags are off, so the first window goes by the repute kept in the enrolment data and
// reckons no tuition.
FirstTransferTrigger::FirstTransferTrigger(Data::SchoolInfo& school, IEventManager& manager)
    : TransferTrigger(school, manager, {false, false, "FirstTransferOut", "FirstTransferIn"})
{}

// Both flags are on: the second window goes by the school's current repute and adds a tuition
// share for each mover.
SecondTransferTrigger::SecondTransferTrigger(Data::SchoolInfo& school, IEventManager& manager)
    : TransferTrigger(school, manager, {true, true, "SecondTransferOut", "SecondTransferIn"})
{}

} // namespace Velmora::Event
