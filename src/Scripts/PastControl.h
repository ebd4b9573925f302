#pragma once
// The record of the graduated classes: per class its admission rates in the three admission
// classes and its best national-examination score when it produced the provincial top scorer.
#include "Scripts/ListScreen.h"

namespace Engine {
class Text;
}
namespace Velmora::Data {
class GradeInfo;
}

class PastControl : public ListScreen {
public:
    // Shown instead of the list when no class has graduated.
    Engine::Text* PromptText = nullptr;

    static void Declare(Engine::FieldList& fields);

protected:
    void ShowData() override;

private:
    void ShowItem(std::int32_t& index, float& height, std::int32_t year, const Velmora::Data::GradeInfo& grade);
};
