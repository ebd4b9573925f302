#pragma once
// The repute a school earns when the player shares the game: the share reward of its level.
#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Command {

class ShareReward : public PlayerCommand {
protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;
};

} // namespace Velmora::Command
