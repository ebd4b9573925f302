/*
 * Collects rule breaches as text lines and tests number bands and format texts. The check
 * functions throw nothing of their own for a breach: they add a line and go on, so one run can
 * show several problems. CheckPlaceholders rests on HighestPlaceholder, which scans the text
 * without formatting it.
 */
#include "Scripts/Conf/CheckReport.h"

#include <algorithm>
#include <utility>

namespace Velmora::Conf {
namespace {

std::string Range(const Band& b) { return b.where + " [" + std::to_string(b.down) + ", " + std::to_string(b.up) + "]"; }

} // namespace

void CheckReport::Breach(std::string_view table, std::string_view where, std::string_view rule)
{
    std::string line(table);
    if (!where.empty()) line.append(" ").append(where);
    line.append(": ").append(rule);
    lines_.push_back(std::move(line));
}

void CheckBands(CheckReport& report, std::string_view table, const std::vector<Band>& bands)
{
    std::vector<const Band*> sorted;
    for (const auto& b : bands) {
        // A reversed band is reported once and kept out of the neighbour comparison, where its
        // bounds would mislead.
        if (b.down > b.up)
            report.Breach(table, b.where,
                          "band lower bound " + std::to_string(b.down) + " above upper bound " + std::to_string(b.up));
        else sorted.push_back(&b);
    }
    // Stable, so bands with the same lower bound keep their table order in the messages.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Band* a, const Band* b) { return a->down < b->down; });
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const Band& prev = *sorted[i - 1];
        const Band& next = *sorted[i];
        // For [0, 9], [10, 19] and [25, 30] the second band follows on directly, while the third
        // leaves a gap because 25 is above 20. The sum is widened because an upper bound may be
        // the largest int.
        if (next.down <= prev.up) report.Breach(table, next.where, "band " + Range(next) + " overlaps " + Range(prev));
        else if (static_cast<long long>(next.down) > static_cast<long long>(prev.up) + 1)
            report.Breach(table, next.where, "gap between " + Range(prev) + " and " + Range(next));
    }
}

int HighestPlaceholder(std::string_view text)
{
    int highest = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        // A doubled brace is skipped as a pair, so "{{0}} {1}" gives 1, from the last group alone.
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int n = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9' && n < 1000) n = n * 10 + (text[j++] - '0');
        // Needs at least one digit and then a closing brace or colon, so "{}" and "{name}" do not
        // count.
        if (j > i + 1 && j < text.size() && (text[j] == '}' || text[j] == ':')) highest = std::max(highest, n);
    }
    return highest;
}

void CheckPlaceholders(CheckReport& report, std::string_view table, std::string_view where, std::string_view text,
                       int values)
{
    const int highest = HighestPlaceholder(text);
    // Placeholders count from 0, so with 2 values {1} is the last one allowed and {2} is a breach.
    // A text without any gives -1 and passes.
    if (highest >= values)
        report.Breach(table, where,
                      "format text names {" + std::to_string(highest) + "} but its reader passes " +
                          std::to_string(values) + (values == 1 ? " value" : " values"));
}

} // namespace Velmora::Conf
