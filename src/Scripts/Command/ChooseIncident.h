#pragma once
// The player's choice on a random incident: its fee is paid (a negative fee is money received)
// and the choice is written on the incident for its outcome.
#include <cstdint>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Command {

class ChooseIncident : public PlayerCommand {
public:
    ChooseIncident(std::int32_t id, std::int32_t fee, std::int32_t handle) : _id(id), _fee(fee), _handle(handle) {}

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    std::int32_t _id;
    std::int32_t _fee;
    std::int32_t _handle;
};

} // namespace Velmora::Command
