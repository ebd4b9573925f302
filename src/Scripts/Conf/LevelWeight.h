#pragma once
// A weighted choice whose entry i stands for levels[i]. weights and levels are parallel lists; the
// load does not check their lengths (the configuration check does).
#include <vector>

#include "Scripts/Conf/WeightObject.h"

namespace Velmora::Conf {

class LevelWeight : public WeightObject {
public:
    explicit LevelWeight(const Base::Table& row);

    std::vector<int> levels; // "level"
};

} // namespace Velmora::Conf
