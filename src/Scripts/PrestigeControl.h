#pragma once
// The prestige breakdown: per category its weight, the school's prestige in it and its cap.
#include "Scripts/ListScreen.h"

class PrestigeControl : public ListScreen {
protected:
    void ShowData() override;
};
