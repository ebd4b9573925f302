#pragma once
// A data object that belongs to one root; it refers to the root without owning it.
#include "Code/Game/MainData.h"

template <typename T1, typename T2>
class ViceData : public GameData {
public:
    MainData<T1, T2>& Main() const { return *main; }

protected:
    explicit ViceData(MainData<T1, T2>& main) : main(&main) {}

    MainData<T1, T2>* const main;
};
