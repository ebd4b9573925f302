#pragma once
// Base of the records that describe a weighted random choice.
#include <vector>

#include "Scripts/Base/TableValue.h"

namespace Velmora::Conf {

class WeightObject {
public:
    explicit WeightObject(const Base::Table& row);

    std::vector<int> weights; // "weight": the weight of each choice, in array order
    int total_weight = 0;     // sum of weights (32-bit, wrapping)
};

} // namespace Velmora::Conf
