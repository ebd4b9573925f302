#pragma once
// The upkeep list: a total row, then every level of which the school owns finished items, with
// their count and monthly upkeep.
#include <cstdint>

#include "Scripts/ListScreen.h"

class HkeepControl : public ListScreen {
protected:
    void ShowData() override;

private:
    void ShowItem(std::int32_t& index, float& height);
};
