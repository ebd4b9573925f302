#pragma once
// Distribution channel ids; the game compares the raw integers.
namespace Talvek::SDK {

enum class ChnlType {
    Talvek = 10000,
    TapTap = 10001,
    HYKB = 10002,
    WDJ = 10003,
    G4399 = 10004,
    JY = 10005,
    YYB = 10006,
    Google = 10007,
    G7723 = 10008,
    KKP = 10009,
    MMY = 10010,
    Apple = 20001,
};

} // namespace Talvek::SDK
