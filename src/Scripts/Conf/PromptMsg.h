#pragma once
// A tip of the message line. Rows of "Config/prompt_msg".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"

namespace Velmora::Conf {

class PromptMsg {
public:
    explicit PromptMsg(const Base::Table& row)
        : info(Cells::Text(row, "info")), important(Cells::Int(row, "important")), show(Cells::Int(row, "show"))
    {}

    std::string info; // the tip shown in the message line
    int important;    // non-zero: shown highlighted (red)
    int show;         // 0: skipped by the tip cycle
};

} // namespace Velmora::Conf
