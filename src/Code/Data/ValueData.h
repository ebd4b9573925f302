#pragma once
// A cell holding one value and telling its listeners when a notifying write changes it. The plain
// Value write and Reset store silently.
#include <cmath>
#include <type_traits>
#include <utility>

#include "Scripts/Base/Delegate.h"

// Listeners receive (old, now).
template <typename T>
using DataChangeEvent = Velmora::Base::Delegate<T, T>;

template <typename T>
class ValueData {
public:
    explicit ValueData(T value) { Reset(std::move(value)); }
    virtual ~ValueData() = default;

    virtual T Value() const { return _value; }
    virtual void Value(T value) { _value = std::move(value); }

    // Drops every value listener, then stores silently.
    void Reset(T value)
    {
        _onValueChange.Clear();
        Value(std::move(value));
    }

    virtual void Update(T value)
    {
        if (Same(_value, value)) return;
        T old = std::move(_value);
        _value = std::move(value);
        DoChangeEvent(old, _value);
    }

    DataChangeEvent<T>& OnValueChange() { return _onValueChange; }

protected:
    void DoChangeEvent(const T& old, const T& now) { _onValueChange.Raise(old, now); }

    T _value{};

private:
    // Two NaNs count as the same value, so updating NaN with NaN stays silent.
    static bool Same(const T& a, const T& b)
    {
        if constexpr (std::is_floating_point_v<T>) return a == b || (std::isnan(a) && std::isnan(b));
        else return a == b;
    }

    DataChangeEvent<T> _onValueChange;
};
