#pragma once
// Integer cells that keep the value within [Min, Max] on their notifying paths. The constructor
// and the plain Value write store what they are given.
#include <cstdint>

#include "Code/Data/ValueData.h"
#include "Scripts/Base/SafeMath.h"

template <typename Int>
requires(sizeof(Int) == sizeof(std::int32_t) || sizeof(Int) == sizeof(std::int64_t)) class IntegerData
    : public ValueData<Int> {
public:
    IntegerData(Int value, Int min, Int max) : ValueData<Int>(value), _min(min), _max(max) {}

    Int Min() const { return _min; }
    Int Max() const { return _max; }

    // Whether adding value would land within the bounds; a sum beyond the integer range cannot.
    bool Check(Int value) const
    {
        if (value == 0) return true;
        Int sum = 0;
        if (__builtin_add_overflow(this->_value, value, &sum)) return false;
        return _min <= sum && sum <= _max;
    }

    // Notifies even when the clamped result equals the old value.
    void Change(Int value)
    {
        if (value == 0) return;
        // A sum beyond the integer range lies beyond either bound, so saturating it clamps alike.
        Store(Clamp(Saturated(this->_value, value)));
    }

    void Update(Int value) override
    {
        if (value == this->_value) return;
        Store(Clamp(value));
    }

private:
    static Int Saturated(Int a, Int b)
    {
        if constexpr (sizeof(Int) == sizeof(std::int32_t)) return Velmora::Base::SatAdd(a, b);
        else return Velmora::Base::SatAdd64(a, b);
    }

    // Raised to Min first, then lowered to Max: with Min > Max the result is Max.
    Int Clamp(Int v) const
    {
        if (v < _min) v = _min;
        if (v > _max) v = _max;
        return v;
    }

    void Store(Int now)
    {
        const Int old = this->_value;
        this->_value = now;
        this->DoChangeEvent(old, now);
    }

    Int _min;
    Int _max;
};

using IntData = IntegerData<std::int32_t>;
using LongData = IntegerData<std::int64_t>;
