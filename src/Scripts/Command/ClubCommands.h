#pragma once
// Founding and dismissing a club. Clubs cost nothing; both happen only while a term runs, and a
// club needs its lowest school level to be founded.
#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Conf {
class SchoolCorpor;
}

namespace Velmora::Command {

namespace Refusal {
// No term is running (the prompt-info row of the same name words it).
inline constexpr const char* TeachLimit = "TeachLimit";
} // namespace Refusal

class FoundClub : public PlayerCommand {
public:
    explicit FoundClub(const Conf::SchoolCorpor& conf) : _conf(conf) {}

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    const Conf::SchoolCorpor& _conf;
};

class DismissClub : public PlayerCommand {
public:
    explicit DismissClub(const Conf::SchoolCorpor& conf) : _conf(conf) {}

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    const Conf::SchoolCorpor& _conf;
};

} // namespace Velmora::Command
