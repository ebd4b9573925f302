#pragma once
// The policies screen, by kind: a kind with a policy in force lists only that one, with a cancel
// button; any other kind lists its selectable policies, each with an adopt button.
#include "Scripts/ListScreen.h"

namespace Velmora::Conf {
class SchoolPolicy;
}
class PromptControl;

class PolicyControl : public ListScreen {
public:
    ::PromptControl* PromptControl = nullptr;

    void OnHandleClick(const Velmora::Conf::SchoolPolicy& conf);
    void OnCancelClick(const Velmora::Conf::SchoolPolicy& conf);

    static void Declare(Engine::FieldList& fields);

protected:
    void ShowData() override;

private:
    void OnHandleConcfirm(const Velmora::Conf::SchoolPolicy& conf);
    void ShowItem(std::int32_t& index, float& height, const Velmora::Conf::SchoolPolicy& conf, bool in_force);
};
