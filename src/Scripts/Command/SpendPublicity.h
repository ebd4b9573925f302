#pragma once
// A publicity campaign: money buys repute at the price of the school's repute band, up to the
// band's ceiling (a ceiling of 0 is none).
#include <cstdint>
#include <optional>

#include "Scripts/Command/PlayerCommand.h"

namespace Velmora::Conf {
class SchoolRepute;
}

namespace Velmora::Command {

class SpendPublicity : public PlayerCommand {
public:
    explicit SpendPublicity(std::int64_t money) : _money(money) {}

    // The band of the school's repute, nullptr when none holds it.
    static const Conf::SchoolRepute* Band(const Data::SchoolInfo& school);
    // The most money publicity can still take in band, none when there is no ceiling. Below 0
    // when the repute is past the ceiling already: then not even 0 may be spent.
    static std::optional<std::int64_t> MostMoney(const Data::SchoolInfo& school, const Conf::SchoolRepute& band);

protected:
    Verdict Judge(const Data::SchoolInfo& school) const override;
    void Change(Data::SchoolInfo& school) override;

private:
    std::int64_t _money;
};

} // namespace Velmora::Command
