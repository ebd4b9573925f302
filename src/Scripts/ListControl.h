#pragma once
// The filler of a vertical scroll list. Its object is the list's content, whose parent is the
// viewport and whose children are the rows; the content's layout stacks the active rows. Rows
// are pooled by position: a fill reuses the rows of earlier fills, creates rows only past the
// longest earlier fill, and hides the rows it did not use.
#include <cstdint>
#include <functional>
#include <string_view>

#include "Engine/Component.h"

namespace Engine {
class GameObject;
}

// Fills the rows from position index on, adding 1 to index and the row's height to height for
// each row it shows.
using OnListLoad = std::function<void(std::int32_t& index, float& height)>;

class ListControl : public Engine::Component {
public:
    // The row at index, untouched when it exists (it may still show an earlier fill), else a new
    // instance of the row template at path as the last row. TemplateError when the template is
    // missing.
    Engine::GameObject* GetChild(std::int32_t index, std::string_view path);
    // Runs the filler from the top, hides the unused rows, and sizes the content to the rows
    // (at least the viewport) with its first row at the top of the viewport.
    void LoadData(const OnListLoad& handle);
};
