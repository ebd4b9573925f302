#pragma once
// The reference list of every hardware kind and level: its capacity per item and its effect.
#include <cstdint>

#include "Scripts/ListScreen.h"

class HhelpControl : public ListScreen {
protected:
    void ShowData() override;

private:
    void ShowItem(std::int32_t& index, float& height);
};
