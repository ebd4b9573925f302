#pragma once
// The score breakdown: one row per prestige category with the school's score in it.
#include "Scripts/ListScreen.h"

class PointControl : public ListScreen {
protected:
    void ShowData() override;
};
