#pragma once
// The staffing screen: for every teaching subject, its teachers, the students they can serve,
// the students its lessons expect and a one-word verdict.
#include <cstdint>

#include "Scripts/ListScreen.h"

class TstateControl : public ListScreen {
protected:
    void ShowData() override;

private:
    void ShowItem(std::int32_t& index, float& height);
};
