#pragma once
// One source's effect values gathered for every effect id at once. The day's growth reads some
// two hundred effect sums; gathering each source once per day instead of once per sum keeps the
// day cheap, and each id's value is summed in the same order as a single query would sum it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "Scripts/Conf/EffectObject.h"

namespace Velmora::Data {

class EffectSums {
public:
    // 0 for an id that no source carries.
    float Get(std::int32_t id) const
    {
        if (const std::size_t slot = Slot(id); slot != kNoSlot) return _dense[slot];
        for (const auto& [other, sum] : _other)
            if (other == id) return sum;
        return 0.0f;
    }
    void Add(std::int32_t id, float value)
    {
        float& sum = At(id);
        sum = sum + value;
    }
    // Every effect of row, each passed through share(id, value) first.
    template <typename Share>
    void AddRow(const Conf::EffectObject& row, Share share)
    {
        for (const auto& [id, value] : row.effects) Add(id, share(id, value));
    }
    // Back to all zeros, at the cost of what was touched.
    void Clear()
    {
        for (const std::size_t slot : _touched) _dense[slot] = 0.0f;
        _touched.clear();
        _other.clear();
    }

private:
    // The ids the tables use sit in two ranges: the effects (below 1000) and their growth rates
    // (10000 and above); they are kept in place, any other id in a short list.
    static constexpr std::size_t kRange = 1000;
    static constexpr std::int32_t kRateBase = 10000;
    static constexpr std::size_t kNoSlot = 2 * kRange;

    static std::size_t Slot(std::int32_t id)
    {
        if (id >= 0 && id < static_cast<std::int32_t>(kRange)) return static_cast<std::size_t>(id);
        if (id >= kRateBase && id < kRateBase + static_cast<std::int32_t>(kRange))
            return kRange + static_cast<std::size_t>(id - kRateBase);
        return kNoSlot;
    }
    float& At(std::int32_t id)
    {
        if (const std::size_t slot = Slot(id); slot != kNoSlot) {
            _touched.push_back(slot);
            return _dense[slot];
        }
        for (auto& [other, sum] : _other)
            if (other == id) return sum;
        return _other.emplace_back(id, 0.0f).second;
    }

    std::array<float, 2 * kRange> _dense{};
    std::vector<std::size_t> _touched;
    std::vector<std::pair<std::int32_t, float>> _other;
};

} // namespace Velmora::Data

namespace Velmora::Data {

// The part of a source's effect that reaches the people it serves: the whole effect, or the
// effect times the people served divided by all people, in that order as 32-bit floats.
struct EffectShare {
    bool full = true;
    std::int32_t served = 0;
    float all = 0.0f;

    float operator()(float value) const { return full ? value : value * static_cast<float>(served) / all; }
};

} // namespace Velmora::Data
