#pragma once
// The tuition table of the enrolment plan: what each student level pays at one tuition.
#include <cstdint>
#include <functional>

#include "Scripts/ListScreen.h"

class EhelpControl : public ListScreen {
public:
    void Show(std::int32_t charge, std::function<void()> close_event);

protected:
    void Awake() override;
    void ShowData() override;

private:
    void ShowItem(std::int32_t& index, float& height);

    std::int32_t _charge = 0;
};
