/*
 * Draws the candidates of the recruitment campaigns and posts them under the channel's prefix. A
 * run first asks TeacherInfo whether the channel may employ; the channel's own Offer then draws
 * its values and posts them as "Work". Where a level has to be drawn and none can be, the run ends
 * without an event. The offer handlers read the same argument keys back, so a renamed key must
 * change on both sides.
 */
#include "Scripts/Event/EmployTrigger.h"

#include <vector>

#include "Scripts/Base/SafeMath.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/TeacherInfo.h"

namespace Velmora::Event {

namespace {

// Index of the weighted pick among candidates: r in [0, total), walking in order; -1 when the
// walk takes nothing (all weights 0).
std::int32_t Pick(const std::vector<std::int32_t>& weights, std::int32_t total)
{
    // With weights 2, 3 and 5 and r = 4, the first entry is passed and leaves r = 2, which is
    // below 3, so index 1 is picked.
    std::int32_t r = Conf::ConfManager::Random(0, total);
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (r < weights[i]) return static_cast<std::int32_t>(i);
        r = Base::WrapSub(r, weights[i]);
    }
    return -1;
}

} // namespace

EmployTrigger::EmployTrigger(Data::SchoolInfo& school, IEventManager& manager, std::int32_t channel, std::string prefix)
    : CommonTrigger(school, manager), _channel(channel), _prefix(std::move(prefix))
{}

// Start and stop notices are posted without asking CanEmploy, which gates only the offers.
void EmployTrigger::OnStart() { Post("Start", {}); }

void EmployTrigger::OnStop() { Post("Stop", {}); }

void EmployTrigger::OnWork()
{
    if (!_school_info.TeacherInfo().CanEmploy(_channel)) return;
    Offer();
}

void EmployTrigger::Post(const std::string& suffix, std::initializer_list<std::pair<const char*, std::int32_t>> args)
{
    Base::Table table = Base::Table::object();
    for (const auto& [key, value] : args) table[key] = value;
    // The qualified call is needed because the Post of this class hides the inherited one. Prefix
    // "IntiEmploy" and suffix "Work" give "IntiEmployWork".
    CommonTrigger::Post(_prefix + suffix, std::move(table));
}

std::int32_t EmployTrigger::RandomSubject() const
{
    std::vector<std::int32_t> ids;
    std::vector<std::int32_t> weights;
    std::int32_t total = 0;
    for (const auto& [id, subject] : Conf().TeachSubjects) {
        // A subject for which CheckTeacher is false weighs a hundredfold. Of two subjects with
        // weight 5, one passing the check, the other gets 500 of 505 parts.
        const std::int32_t weight =
            _school_info.TeacherInfo().CheckTeacher(id) ? subject->weight : Base::WrapMul(subject->weight, 100);
        ids.push_back(id);
        weights.push_back(weight);
        total = Base::WrapAdd(total, weight);
    }
    const std::int32_t i = Pick(weights, total);
    // Subject 1 is the fallback when nothing is picked, so callers always get an id.
    return i < 0 ? 1 : ids[static_cast<std::size_t>(i)];
}

std::int32_t EmployTrigger::RandomBirth(std::int32_t level) const
{
    return _school_info.TimeManager().CurrentYear() - Conf().RandomTeacherAge(level);
}

template <typename Row>
const Row* EmployTrigger::LevelRow(const Conf::RecordList<Row>& list) const
{
    const Row* found = nullptr;
    // The search does not stop at a match, so the last row for the level wins; null means the
    // level has none.
    for (const auto& row : list)
        if (row->school_level == _school_info.Level()) found = row.get();
    return found;
}

template <typename Row>
std::int32_t PaidEmployTrigger<Row>::RandomLevel(std::int32_t& wage, std::int32_t& cost, std::int32_t& fee) const
{
    wage = cost = fee = 0;
    const Row* row = this->LevelRow(_rows);
    if (!row) return -1;
    std::vector<std::size_t> offered;
    std::vector<std::int32_t> weights;
    std::int32_t total = 0;
    for (std::size_t i = 0; i < row->costs.size(); ++i) {
        // Options the school cannot pay for now are left out of the draw. With 100 in money, cost
        // 80 plus fee 10 stays and cost 90 plus fee 20 goes.
        if (_school_info.Money() < Base::WrapAdd(row->costs[i], row->fees.at(i))) continue;
        offered.push_back(i);
        weights.push_back(row->weights.at(i));
        total = Base::WrapAdd(total, row->weights.at(i));
    }
    if (offered.empty()) return -1;
    const std::int32_t pick = Pick(weights, total);
    if (pick < 0) return -1;
    // The pick counts within the affordable options and is mapped back to the row's index: with
    // options 0 and 2 left, pick 1 means entry 2.
    const std::size_t i = offered[static_cast<std::size_t>(pick)];
    const std::int32_t level = row->levels.at(i);
    wage = Conf().TeacherLevels.Get(level)->wage;
    cost = row->costs[i];
    fee = row->fees[i];
    return level;
}

template <typename Row>
void PaidEmployTrigger<Row>::Offer()
{
    std::int32_t wage = 0, cost = 0, fee = 0;
    const std::int32_t level = RandomLevel(wage, cost, fee);
    if (level < 0) return;
    const std::int32_t subject = RandomSubject();
    const std::int32_t birth = RandomBirth(level);
    Post("Work",
         {{"level", level}, {"subject", subject}, {"birth", birth}, {"wage", wage}, {"cost", cost}, {"fee", fee}});
}

IntiEmployTrigger::IntiEmployTrigger(Data::SchoolInfo& school, IEventManager& manager)
    : PaidEmployTrigger(school, manager, static_cast<std::int32_t>(Data::EmployType::Inti), "IntiEmploy",
                        Conf().EmployIntis)
{}

HeadEmployTrigger::HeadEmployTrigger(Data::SchoolInfo& school, IEventManager& manager)
    : PaidEmployTrigger(school, manager, static_cast<std::int32_t>(Data::EmployType::Head), "HeadEmploy",
                        Conf().EmployHeads)
{}

SelfEmployTrigger::SelfEmployTrigger(Data::SchoolInfo& school, IEventManager& manager)
    : EmployTrigger(school, manager, static_cast<std::int32_t>(Data::EmployType::Self), "SelfEmploy")
{}

std::int32_t SelfEmployTrigger::RandomLevel(std::int32_t& wage) const
{
    wage = 0;
    const Conf::EmploySelf* row = LevelRow(Conf().EmploySelfs);
    if (!row) return -1;
    // The total comes from the row and is not summed here, so it must equal the sum of the
    // weights: a larger one can pick nothing, a smaller one starves the last entries.
    const std::int32_t i = Pick(row->weights, row->total_weight);
    if (i < 0) return -1;
    const std::int32_t level = row->levels.at(static_cast<std::size_t>(i));
    wage = Conf().TeacherLevels.Get(level)->wage;
    return level;
}

void SelfEmployTrigger::Offer()
{
    std::int32_t wage = 0;
    const std::int32_t level = RandomLevel(wage);
    if (level < 0) return;
    const std::int32_t subject = RandomSubject();
    const std::int32_t birth = RandomBirth(level);
    Post("Work", {{"level", level}, {"subject", subject}, {"birth", birth}, {"wage", wage}});
}

TrainEmployTrigger::TrainEmployTrigger(Data::SchoolInfo& school, IEventManager& manager)
    : EmployTrigger(school, manager, static_cast<std::int32_t>(Data::EmployType::Train), "TrainEmploy")
{}

void TrainEmployTrigger::Offer()
{
    const std::int32_t subject = RandomSubject();
    const Conf::EmployTrain& row = *Conf().EmployTrains.Get(_school_info.Level()).Get(subject);
    // The upper bound is exclusive, hence the added 1: a minimum of 2 and a maximum of 4 draw from
    // 2, 3 and 4.
    const std::int32_t count = Conf::ConfManager::Random(row.min_count, Base::WrapAdd(row.max_count, 1));
    Post("Work", {{"level", row.level},
                  {"subject", subject},
                  {"count", count},
                  {"wage", Conf().TeacherLevels.Get(row.level)->wage}});
}

// The template members are defined in this source file, so each row type used elsewhere needs its
// instantiation here to link.
template class PaidEmployTrigger<Conf::EmployInti>;
template class PaidEmployTrigger<Conf::EmployHead>;

} // namespace Velmora::Event
