#pragma once
// The platform services layer logs through the toolkit's log under its own name, so that the
// layer's code reads the same in any game that carries it.
#include "OtherSDK/LogTool.h"

namespace Talvek::SDK {

using LogTool = ::LogTool;

} // namespace Talvek::SDK
