#include "Scripts/Conf/EffectObject.h"

#include <string>

#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

namespace {
constexpr int MaxEffectPairs = 7;
}

EffectObject::EffectObject(const Base::Table& row)
{
    // Pairs are numbered from 1 without gaps: the first missing key ends the list, and a key of 0
    // is a placeholder whose value is not read.
    for (int n = 1; n <= MaxEffectPairs; ++n) {
        const std::string keyName = "effect_key" + std::to_string(n);
        if (!Cells::Has(row, keyName)) break;
        const int key = Cells::Int(row, keyName);
        if (key == 0) continue;
        effects.set(key, Cells::Float(row, "effect_num" + std::to_string(n)));
    }
}

float EffectObject::GetEffect(int key) const
{
    const float* v = effects.find(key);
    return v ? *v : 0.0f;
}

} // namespace Velmora::Conf
