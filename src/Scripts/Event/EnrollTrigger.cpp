/*
 * Draws the waves of applicants for an enrolment campaign and posts its events. The plan sets a
 * wave's size, cut to the places left and to the room in the incoming class; the weights found by
 * GetRandom then decide each applicant's level. The campaign is only read here: a wave's totals
 * travel in the event, and EnrollWorkHandler books them if the player accepts.
 */
#include "Scripts/Event/EnrollTrigger.h"

#include <algorithm>
#include <map>

#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/EnrollInfo.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"

namespace Velmora::Event {

// With no incoming class the whole kMaxCount counts as room, the same fallback EnrollWorkHandler
// uses when it takes a wave.
std::int32_t IncomingRoom(const Data::SchoolInfo& school)
{
    const Data::GradeInfo* incoming = school.StudentInfo().GetGradeInfo(0, true);
    return incoming ? incoming->Room() : Data::SavedForm::kMaxCount;
}

void EnrollTrigger::OnStart() { Post("EnrollStart"); }

void EnrollTrigger::OnStop() { Post("EnrollStop"); }

const Conf::EnrollRandom* EnrollTrigger::GetRandom() const
{
    const auto& conf = Conf::ConfManager::Instance();
    const Data::EnrollInfo& enroll = _school_info.EnrollInfo();
    const auto& charges = conf.EnrollCharges.Get(enroll.SchoolLevel());
    if (charges.empty()) return nullptr;
    // A tuition that matches no row falls back to the first row of the school level.
    const Conf::EnrollCharge* charge = charges.front().get();
    for (const auto& row : charges)
        if (row->charge == enroll.EnrollCharge()) {
            charge = row.get();
            break;
        }
    const auto* bands = conf.EnrollRandoms.find(charge->id);
    if (!bands || bands->empty()) return nullptr;
    const std::int32_t ratio = enroll.EnrollRatio();
    // Both ends of a band are inclusive and the first match wins. With bands 0 to 50 and 50 to
    // 100, a ratio of 50 takes the first; a ratio of 120 fits neither and also takes the first.
    for (const auto& band : *bands)
        if (band->down_ratio <= ratio && ratio <= band->up_ratio) return band.get();
    return bands->front().get();
}

void EnrollTrigger::OnWork()
{
    const auto& conf = Conf::ConfManager::Instance();
    const Data::EnrollInfo& enroll = _school_info.EnrollInfo();
    if (!enroll.EnrollFlag() || !enroll.EnrollState() || enroll.EnrollCount() >= enroll.PlanCount()) return;
    const Conf::EnrollRandom* random = GetRandom();
    if (!random) return;
    const std::int32_t plan = enroll.PlanCount();
    const std::int32_t left = Base::WrapSub(plan, enroll.EnrollCount());
    // Integer division: a plan of 100 draws between 6 and 20. For a plan below 5 both bounds are
    // 0, so only the last planned wave brings applicants.
    std::int32_t n = Conf::ConfManager::Random(plan / 15, plan / 5);
    // The last planned wave takes every place left.
    if (n > left || enroll.EnrollTimes() >= conf.SchoolParam("EnrollCount") - 1) n = left;
    // A saved plan may be near the 32-bit top: a wave of a fifth of it would draw hundreds of
    // millions of applicants in one frame, more than the class could ever take.
    n = std::min(n, IncomingRoom(_school_info));
    if (n <= 0) return;
    const auto& fees = conf.SchoolLevels.Get(enroll.SchoolLevel())->choose_fees;
    std::map<std::int32_t, std::int32_t> students;
    std::int32_t count = 0;
    std::int32_t total_fee = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        // Each weight passed is taken off r until r falls inside one. With weights 50, 30, 20 and
        // r at 65, the first leaves 15, which is below 30, so the second level is drawn. An r
        // beyond all the weights adds nobody, which is why count is kept apart from n.
        std::int32_t r = Conf::ConfManager::Random(0, random->total_weight);
        for (std::size_t w = 0; w < random->weights.size(); ++w) {
            if (r < random->weights[w]) {
                const std::int32_t level = random->levels.at(w);
                ++students[level];
                ++count;
                total_fee = Base::WrapAdd(total_fee, fees.Get(level));
                break;
            }
            r = Base::WrapSub(r, random->weights[w]);
        }
    }
    Post("EnrollWork", {{"fees", total_fee}, {"info", Base::HashCodeTool::Encode(students)}, {"count", count}});
}

} // namespace Velmora::Event
