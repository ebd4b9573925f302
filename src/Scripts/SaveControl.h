#pragma once
// The save-slot screen: the auto slot and the numbered slots with their summaries. A used slot can
// be continued, started over or deleted (both after a confirmation); an empty one gets a new
// school, after a confirmation when the auto slot holds the only save of the school made there.
// A slot that cannot be read shows a warning and stays listed; a deletion the store refuses is
// told on a toast, and changes nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Engine/Component.h"
#include "Scripts/Base/TableValue.h"

namespace Engine {
class Button;
class FieldList;
class GameObject;
class Text;
} // namespace Engine
class SaveItem;

class SaveControl : public Engine::Component {
public:
    // Auto row children: 0 empty-slot text, 1 name, 2 date, 3 continue.
    Engine::GameObject* AutoPanel = nullptr;
    // Row i is slot i + 1; children: 0 name, 1 date, 2 empty-slot text, 3 continue,
    // 4 start over, 5 delete, 6 create.
    Engine::GameObject* ListPanel = nullptr;
    Engine::GameObject* NextPanel = nullptr;
    Engine::Text* NContentText = nullptr;
    Engine::Button* NCancelButton = nullptr;
    Engine::Button* NConfirmButton = nullptr;
    Engine::GameObject* WarnPanel = nullptr;
    Engine::Text* WContentText = nullptr;
    Engine::Button* WConfirmButton = nullptr;

    void Show(std::function<void()> close_event);
    void Hide();
    void OnCloseClick();

    // "3年9月1日".
    static std::string DateText(const SaveItem& item);

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;

private:
    void FillAuto();
    void FillSlot(std::int32_t index);
    void Continue(const std::function<Velmora::Base::Table()>& load,
                  const std::function<std::optional<SaveItem>()>& summary);
    void Confirm(const std::string& text, std::function<void()> confirm);
    void StartOver(std::int32_t ident);
    void Delete(std::int32_t ident);
    // Create, asked first when the slot's school lives only in the auto slot.
    void CreateAsked(std::int32_t ident);
    void Create(std::int32_t ident);
    void Warn();

    std::function<void()> _close_event;
};
