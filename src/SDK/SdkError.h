#pragma once
// A fault of the platform configuration ("sdk.flow", "sdk.chnl"): raised out of the call that
// meets it, so that start-up stops instead of running with half a platform layer.
#include <stdexcept>

namespace Talvek::SDK {

class SdkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Talvek::SDK
