#pragma once
// Adopting a school policy (its price once; in force for its days, or for good) and cancelling
// one in force (at once, nothing refunded). Only listed policies can be chosen.
#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Conf {
class SchoolPolicy;
}

namespace Velmora::Command {

class AdoptPolicy : public PlayerCommand {
public:
    explicit AdoptPolicy(const Conf::SchoolPolicy& conf) : _conf(conf) {}

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    const Conf::SchoolPolicy& _conf;
};

class CancelPolicy : public PlayerCommand {
public:
    explicit CancelPolicy(const Conf::SchoolPolicy& conf) : _conf(conf) {}

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    const Conf::SchoolPolicy& _conf;
};

} // namespace Velmora::Command
