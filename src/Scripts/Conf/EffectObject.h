#pragma once
// Base of the records that change the school's growth rates: a map from effect id to value, read
// from the numbered pairs "effect_key"N / "effect_num"N of the row.
#include "Scripts/Base/OrderedMap.h"
#include "Scripts/Base/TableValue.h"

namespace Velmora::Conf {

class EffectObject {
public:
    explicit EffectObject(const Base::Table& row);

    // effects[key] when present, else 0.
    float GetEffect(int key) const;

    Base::OrderedMap<int, float> effects;
};

} // namespace Velmora::Conf
