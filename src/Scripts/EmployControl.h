#pragma once
// The recruitment screen: one row per channel, whose button opens a campaign (after the level
// check and a paid confirmation) or closes the running one at once, without refund.
#include <cstdint>

#include "Scripts/ListScreen.h"

namespace Velmora::Conf {
class EmployItem;
}
class PromptControl;

class EmployControl : public ListScreen {
public:
    ::PromptControl* PromptControl = nullptr;

    void OnHandleClick(const Velmora::Conf::EmployItem& conf);
    void OnCancelClick(const Velmora::Conf::EmployItem& conf);
    void OnHandleCancel();
    // The dialog's confirmation: pays the channel's cost and starts its campaign.
    void OnHandleConcfirm(const Velmora::Conf::EmployItem& conf);

    static void Declare(Engine::FieldList& fields);

protected:
    void ShowData() override;

private:
    void ShowItem(std::int32_t& index, float& height);
};
