#include "Scripts/Command/SpendPublicity.h"

#include <algorithm>
#include <limits>

#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Conf/SchoolRepute.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Command {

const Conf::SchoolRepute* SpendPublicity::Band(const Data::SchoolInfo& school)
{
    return Conf::ConfManager::Instance().GetSchoolRepute(school.Repute());
}

std::optional<std::int64_t> SpendPublicity::MostMoney(const Data::SchoolInfo& school, const Conf::SchoolRepute& band)
{
    if (band.spread_limit == 0) return std::nullopt;
    return (static_cast<std::int64_t>(band.spread_limit) - school.Repute()) * band.money_point;
}

Verdict SpendPublicity::Judge(const Data::SchoolInfo& school) const
{
    const Conf::SchoolRepute* band = Band(school);
    // Change divides by the band's price; a negative price buys a negative raise, which adds nothing.
    if (!band || band->money_point == 0) return Verdict::Refuse(Refusal::DataError, _money);
    const std::optional<std::int64_t> most = MostMoney(school, *band);
    if (most && _money > *most) return Verdict::Refuse(Refusal::CountError, _money);
    return Verdict::Allow(_money);
}

void SpendPublicity::Change(Data::SchoolInfo& school)
{
    constexpr std::int64_t most_raise = std::numeric_limits<std::int32_t>::max();
    // Without a ceiling a large sum could pass the repute's range: it stops at the top. From a
    // repute below 0 the way there is longer than one raise holds.
    std::int64_t rest = std::min(_money / Band(school)->money_point, most_raise - school.Repute());
    while (rest > 0) {
        const auto raise = static_cast<std::int32_t>(std::min(rest, most_raise));
        school.IncreaseRepute(raise);
        rest -= raise;
    }
}

} // namespace Velmora::Command
