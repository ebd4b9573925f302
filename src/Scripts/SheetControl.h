#pragma once
// The expense sheet of one month: the bill's total and the four amounts it is made of. Filled
// when it opens; it changes nothing.
#include <cstdint>
#include <functional>
#include <string>

#include "Scripts/ListScreen.h"

namespace Engine {
class Text;
}

class SheetControl : public ListScreen {
public:
    Engine::Text* TitleText = nullptr;

    // month is the month billed, 1 to 12.
    void Show(std::int32_t month, std::function<void()> close_event);

    static void Declare(Engine::FieldList& fields);

protected:
    void ShowData() override;

private:
    void ShowData(std::int32_t month, std::int32_t& index, float& height);
    void ShowItem(std::int32_t index, const std::string& name, std::int64_t fee, float& height);

    std::int32_t _month = 1;
};
