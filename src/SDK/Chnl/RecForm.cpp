#include "SDK/Chnl/RecForm.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Engine/Random.h"
#include "SDK/Chnl/RecPage.h"

namespace Talvek::SDK {
namespace {

// A draw from [0, total); the engine's source draws 32-bit ranges, and a list of large server
// priorities can add up past them.
std::int64_t Draw(std::int64_t total)
{
    constexpr std::int64_t top = std::numeric_limits<std::int32_t>::max();
    if (total <= top) return Engine::Random::Range(0, static_cast<std::int32_t>(total));
    return std::min(total - 1, Engine::Random::Range(0, static_cast<std::int32_t>(top)) * (total / top));
}

} // namespace

void RecForm::ShowData(const Datas& datas) { Fill<RecPage>(RandSort(datas)); }

RecForm::Datas RecForm::RandSort(const Datas& datas)
{
    Datas candidates;
    std::int64_t total = 0;
    for (const auto& data : datas) {
        if (data->prio <= 0) continue;
        candidates.push_back(data);
        total += data->prio;
    }
    Datas result;
    while (total > 0) {
        std::int64_t r = Draw(total);
        auto it = candidates.begin();
        while (r >= (*it)->prio) {
            r -= (*it)->prio;
            ++it;
        }
        total -= (*it)->prio;
        result.push_back(*it);
        candidates.erase(it);
    }
    return result;
}

} // namespace Talvek::SDK
