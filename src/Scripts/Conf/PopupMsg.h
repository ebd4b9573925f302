#pragma once
// The texts of an event pop-up; key is the handler name without "Handler". Rows of "Config/popup_msg".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class PopupMsg {
public:
    explicit PopupMsg(const Base::Table& row)
        : key(Cells::Text(row, "key")), title(Cells::Text(row, "title")), content(Cells::Text(row, "content")),
          left(Cells::TextOr(row, "left", "")), middle(Cells::TextOr(row, "middle", "")),
          right(Cells::TextOr(row, "right", "")), sound(Cells::TextOr(row, "sound", "")),
          spare1(Cells::TextOr(row, "spare1", "")), spare2(Cells::TextOr(row, "spare2", ""))
    {}

    std::string key;     // lookup key: the event name
    std::string title;   // pop-up title
    std::string content; // pop-up body, a format text
    std::string left;    // left button label
    std::string middle;  // middle button label
    std::string right;   // right button label
    std::string sound;   // sound played when the pop-up opens
    std::string spare1;  // extra text for handlers that need one
    std::string spare2;  // second extra text
};

} // namespace Velmora::Conf
