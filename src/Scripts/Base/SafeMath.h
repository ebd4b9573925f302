#pragma once
// The wrapping and saturating helpers live with the engine, the lowest layer, so that the
// presentation backend may use them too; this name stays for the game code that includes it.
#include "Engine/SafeMath.h"
