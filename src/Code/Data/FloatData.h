#pragma once
// A float cell kept within [Min, Max] on its notifying paths, which also tracks the integer part
// of its value and tells a second list of listeners when that changes.
#include <cstdint>

#include "Code/Data/ValueData.h"

class FloatData : public ValueData<float> {
public:
    FloatData(float value, float min, float max);

    float Min() const { return _min; }
    float Max() const { return _max; }
    std::int32_t Intv() const { return _intv; }

    using ValueData<float>::Value;
    // Stores silently and sets the integer part to match.
    void Value(float value) override;

    // Whether adding value stays within the bounds; a sum that is not a number passes.
    bool Check(float value) const;
    // Value listeners run first (they still read the old Intv), then the integer-part listeners
    // when the integer part changed.
    void Change(float value);
    void Update(float value) override;

    // Truncation toward zero; beyond the range (infinities included) the nearest end, NaN 0.
    static std::int32_t IntegerPart(float value);

    // Public: callers may add, remove or replace listeners.
    DataChangeEvent<std::int32_t> OnIntvChange;

private:
    float Clamp(float v) const;
    void Store(float now);

    std::int32_t _intv = 0;
    float _min;
    float _max;
};
