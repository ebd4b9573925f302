#pragma once
// A screen whose body is one scroll list of row templates, and the row helpers of every list
// screen. Rows address their texts and buttons as children by index.
#include <cstdint>
#include <string>
#include <string_view>

#include "Scripts/ScreenControl.h"

namespace Engine {
class Button;
class GameObject;
} // namespace Engine
class ListControl;

namespace ListRows {

// Row index of list from the template at path, named after the template and its position.
Engine::GameObject* Row(::ListControl& list, std::int32_t index, std::string_view path);
// Shows a filled row and counts it.
void ShowRow(Engine::GameObject* row, std::int32_t& index, float& height);
// The text of child i of a row.
void SetCell(Engine::GameObject* row, std::int32_t child, const std::string& text);
// The button of a row node; a template without it fails here, naming the row and its template.
Engine::Button& ButtonOf(Engine::GameObject* node);

} // namespace ListRows

class ListScreen : public ScreenControl {
public:
    ::ListControl* ListControl = nullptr;

    static void Declare(Engine::FieldList& fields);

protected:
    Engine::GameObject* Row(std::int32_t index, std::string_view path);
    static void ShowRow(Engine::GameObject* row, std::int32_t& index, float& height)
    {
        ListRows::ShowRow(row, index, height);
    }
    static void SetCell(Engine::GameObject* row, std::int32_t child, const std::string& text)
    {
        ListRows::SetCell(row, child, text);
    }
};
