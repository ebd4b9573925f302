#pragma once
// Renaming the school: the name that passed the word check, followed by the school suffix; it
// costs repute (which may fall below 0), no money.
#include <cstdint>
#include <string>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Command {

class RenameSchool : public PlayerCommand {
public:
    // checked: the remote word check passed the name.
    RenameSchool(std::string name, std::int32_t repute_cost, bool checked)
        : _name(std::move(name)), _repute_cost(repute_cost), _checked(checked)
    {}

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    std::string _name;
    std::int32_t _repute_cost;
    bool _checked;
};

} // namespace Velmora::Command
