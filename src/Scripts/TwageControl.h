#pragma once
// The monthly wage bill by teacher level: the total first, then each level that has teachers.
#include "Scripts/ListScreen.h"

class TwageControl : public ListScreen {
protected:
    void ShowData() override;
};
