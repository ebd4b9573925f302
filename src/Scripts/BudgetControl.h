#pragma once
// The budget forecast: the monthly bills from this month to the configured month (wages,
// upkeep, living cost and loan instalment at today's figures) against the money in hand, and
// whether the money lasts. It changes nothing.
#include <cstdint>
#include <string>

#include "Scripts/ListScreen.h"

namespace Engine {
class Text;
}

class BudgetControl : public ListScreen {
public:
    Engine::Text* PromptText = nullptr;

    static void Declare(Engine::FieldList& fields);

protected:
    void ShowData() override;

private:
    void ShowData(std::int32_t& index, float& height);
    void ShowItem(std::int32_t index, const std::string& time, const std::string& wage_cost,
                  const std::string& keep_cost, const std::string& live_cost, const std::string& loan_cost,
                  float& height);
};
