/*
 * Gives list screens their row handling: fetch a row, fill its cells, then show it. The free
 * functions in ListRows do the work, and ListScreen wraps them with its own list. ShowRow must
 * come once per row, since it advances the index that the next fetch uses.
 */
#include "Scripts/ListScreen.h"

#include <stdexcept>

#include "Engine/Button.h"
#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Scripts/ListControl.h"

namespace ListRows {

Engine::GameObject* Row(::ListControl& list, std::int32_t index, std::string_view path)
{
    Engine::GameObject* row = list.GetChild(index, path);
    // Rows of one template are told apart by position, for the test driver and the log.
    const std::string_view name = path.substr(path.rfind('/') + 1);
    // "Prefab/PastItem" at index 2 becomes "PastItem2". A path without a slash is used whole,
    // because npos + 1 wraps to 0.
    row->SetName(std::string(name) + std::to_string(index));
    return row;
}

void ShowRow(Engine::GameObject* row, std::int32_t& index, float& height)
{
    // A reused row may have been hidden by an earlier, shorter fill.
    row->SetActive(true);
    height += row->RectSize().y;
    ++index;
}

void SetCell(Engine::GameObject* row, std::int32_t child, const std::string& text)
{
    Engine::Text* label = row->GetChild(child)->GetComponent<Engine::Text>();
    // Cells are addressed by position, so a template whose children were reordered fails here with
    // the row and child named.
    if (!label) throw std::runtime_error(row->name() + " has no text at child " + std::to_string(child));
    label->SetText(text);
}

Engine::Button& ButtonOf(Engine::GameObject* node)
{
    auto* button = node->GetComponent<Engine::Button>();
    if (!button) throw std::runtime_error("'" + node->Path() + "' has no button");
    return *button;
}

} // namespace ListRows

void ListScreen::Declare(Engine::FieldList& f)
{
    ScreenControl::Declare(f);
    f.Add("ListControl", &ListScreen::ListControl);
}

Engine::GameObject* ListScreen::Row(std::int32_t index, std::string_view path)
{
    if (!ListControl) throw std::logic_error("screen without ListControl");
    return ListRows::Row(*ListControl, index, path);
}
