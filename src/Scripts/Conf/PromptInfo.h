#pragma once
// The texts of a confirmation dialog, looked up by key. Rows of "Config/prompt_info".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class PromptInfo {
public:
    explicit PromptInfo(const Base::Table& row)
        : key(Cells::Text(row, "key")), title(Cells::Text(row, "title")), content(Cells::Text(row, "content")),
          left(Cells::TextOr(row, "left", "")), middle(Cells::TextOr(row, "middle", "")),
          right(Cells::TextOr(row, "right", ""))
    {}

    std::string key;     // lookup key
    std::string title;   // dialog title
    std::string content; // dialog body, often a format text
    std::string left;    // left button label
    std::string middle;  // middle button label
    std::string right;   // right button label
};

} // namespace Velmora::Conf
