#pragma once
// 32-bit arithmetic that wraps as two's complement instead of reaching undefined behaviour, and
// the one guarded float-to-integer conversion (truncation toward zero; NaN gives 0; values beyond
// the range give its nearest end).
#include <cmath>
#include <cstdint>
#include <limits>

namespace Velmora::Base {

constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapSub(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
constexpr std::int32_t WrapMul(std::int32_t a, std::int32_t b)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
// Division truncating toward zero; division by zero gives 0 and INT_MIN / -1 wraps to INT_MIN.
constexpr std::int32_t WrapDiv(std::int32_t a, std::int32_t b)
{
    if (b == 0) return 0;
    if (b == -1) return WrapSub(0, a);
    return a / b;
}
constexpr std::int32_t WrapMod(std::int32_t a, std::int32_t b)
{
    if (b == 0 || b == -1) return 0;
    return a % b;
}

// A 64-bit result brought into 32 bits at the nearest end of the range.
constexpr std::int32_t SatNarrow(std::int64_t r)
{
    if (r > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (r < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

constexpr std::int32_t SatAdd(std::int32_t a, std::int32_t b) { return SatNarrow(static_cast<std::int64_t>(a) + b); }
constexpr std::int32_t SatSub(std::int32_t a, std::int32_t b) { return SatNarrow(static_cast<std::int64_t>(a) - b); }

constexpr std::int64_t SatAdd64(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}

constexpr std::int64_t SatSub64(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return r;
}

template <typename Int, typename F>
Int GuardedTruncate(F value)
{
    if (std::isnan(value)) return 0;
    // Compare in long double so that the bounds are exact for both widths.
    const long double v = static_cast<long double>(value);
    if (v >= static_cast<long double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    if (v <= static_cast<long double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);
}

inline std::int32_t ToInt32(float value) { return GuardedTruncate<std::int32_t>(value); }
inline std::int32_t ToInt32(double value) { return GuardedTruncate<std::int32_t>(value); }
inline std::int64_t ToInt64(float value) { return GuardedTruncate<std::int64_t>(value); }
inline std::int64_t ToInt64(double value) { return GuardedTruncate<std::int64_t>(value); }

} // namespace Velmora::Base
