#pragma once
// The sufficiency list: per hardware kind, its items, their capacity, the people who need them
// and a one-word verdict.
#include <cstdint>

#include "Scripts/ListScreen.h"

class HstateControl : public ListScreen {
protected:
    void ShowData() override;

private:
    void ShowItem(std::int32_t& index, float& height);
};
