#pragma once
// A club the player can found; its effects apply while it exists. Rows of "Config/school_corpor".
#include <string>

#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/Cells.h"
#include "Scripts/Conf/EffectObject.h"

namespace Velmora::Conf {

class SchoolCorpor : public EffectObject {
public:
    explicit SchoolCorpor(const Base::Table& row)
        : EffectObject(row), id(Cells::Int(row, "id")), limit(Cells::Int(row, "limit")), name(Cells::Text(row, "name")),
          desc(Cells::Text(row, "desc")), create(Cells::Text(row, "create")), dismiss(Cells::Text(row, "dismiss")),
          prompt(Cells::Text(row, "prompt"))
    {}

    int id;              // club id
    int limit;           // lowest school level
    std::string name;    // club name
    std::string desc;    // description
    std::string create;  // label of the founding button
    std::string dismiss; // label of the dissolving button
    std::string prompt;  // key of its confirmation in PromptInfos
};

} // namespace Velmora::Conf
