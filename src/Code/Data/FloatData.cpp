/*
 * Keeps a float and its integer part in step: Change and Update clamp and then notify through
 * Store, while the constructor and Value write silently.
 */
#include "Code/Data/FloatData.h"

#include "Scripts/Base/SafeMath.h"

// _intv is set here because the base constructor's virtual Value call cannot reach this class's
// override.
FloatData::FloatData(float value, float min, float max)
    : ValueData<float>(value), _intv(IntegerPart(value)), _min(min), _max(max)
{}

void FloatData::Value(float value)
{
    _value = value;
    _intv = IntegerPart(value);
}

bool FloatData::Check(float value) const
{
    if (value == 0.0f) return true;
    const float sum = _value + value;
    // Negated on purpose: comparisons with NaN are false, so a direct in-range test would reject a
    // NaN sum.
    return !(sum < _min || sum > _max);
}

void FloatData::Change(float value)
{
    if (value == 0.0f) return;
    Store(Clamp(_value + value));
}

void FloatData::Update(float value)
{
    if (value == _value) return;
    Store(Clamp(value));
}

std::int32_t FloatData::IntegerPart(float value) { return Velmora::Base::ToInt32(value); }

float FloatData::Clamp(float v) const
{
    if (v < _min) v = _min;
    if (v > _max) v = _max;
    return v;
}

void FloatData::Store(float now)
{
    const float old = _value;
    _value = now;
    DoChangeEvent(old, now);
    const std::int32_t oldIntv = _intv;
    _intv = IntegerPart(_value);
    if (oldIntv != _intv) OnIntvChange.Raise(oldIntv, _intv);
}
