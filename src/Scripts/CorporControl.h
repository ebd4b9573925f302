#pragma once
// The clubs screen: every club the tables offer with a found or dismiss button, and the summed
// student quality effect of the school's clubs.
#include <cstdint>

#include "Scripts/ListScreen.h"

namespace Engine {
class GameObject;
class Text;
} // namespace Engine
namespace Velmora::Conf {
class SchoolCorpor;
}
class PromptControl;

class CorporControl : public ListScreen {
public:
    Engine::Text* ChangeText = nullptr;
    ::PromptControl* PromptControl = nullptr;

    // row is the club's row, redrawn in place after the change.
    void OnCreateClick(Engine::GameObject* row, const Velmora::Conf::SchoolCorpor& conf);
    void OnDismissClick(Engine::GameObject* row, const Velmora::Conf::SchoolCorpor& conf);

    static void Declare(Engine::FieldList& fields);

protected:
    void ShowData() override;

private:
    void ShowChange();
    void FillItem(Engine::GameObject* row, const Velmora::Conf::SchoolCorpor& conf);
    void OnCreateConcfirm(Engine::GameObject* row, const Velmora::Conf::SchoolCorpor& conf);
    // The dialog of a refusal that a prompt-info row words.
    void ShowRefusal(const std::string& refusal, const Velmora::Conf::SchoolCorpor& conf);
};
