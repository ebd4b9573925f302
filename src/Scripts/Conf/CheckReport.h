#pragma once
// What the configuration check collects, and the small tests its rules share.
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::Conf {

class CheckReport {
public:
    // One breach: "<table> <where>: <rule>"; where may be empty.
    void Breach(std::string_view table, std::string_view where, std::string_view rule);
    std::vector<std::string> Take() { return std::move(lines_); }

private:
    std::vector<std::string> lines_;
};

// A band of a band table: its inclusive range and where it stands.
struct Band {
    int down;
    int up;
    std::string where;
};

// Bands must each be ordered, must not overlap and must leave no gap between the lowest and the
// highest bound, because readers take the first (or last) band holding a value and have no
// fallback.
void CheckBands(CheckReport& report, std::string_view table, const std::vector<Band>& bands);

// The highest placeholder number {n} or {n:format} in a format text, -1 when it has none; doubled
// braces are literal.
int HighestPlaceholder(std::string_view text);

// A format text filled with `values` values must not name a placeholder beyond them.
void CheckPlaceholders(CheckReport& report, std::string_view table, std::string_view where, std::string_view text,
                       int values);

} // namespace Velmora::Conf
