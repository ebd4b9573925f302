#pragma once
// The result of an ad request and its callback.
#include <functional>

namespace Talvek::SDK {

enum class AdvertCode { None = 1, Error = 2, Close = 3, Banner = 4, Insert = 5, Reward = 6, Native = 7 };

using AdCallback = std::function<void(AdvertCode)>;

} // namespace Talvek::SDK
