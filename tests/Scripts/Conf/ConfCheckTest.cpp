/*
 * Runs the configuration checks on the "mini" data set, first untouched and then once per case
 * with a single table edited. An edit is a function that changes the parsed rows; the result goes
 * back to JSON text, and the fixture puts it in place of that table in a private copy, so the
 * files in the source tree stay as they are. The complete list of messages is compared, so
 * wording, order and number all count. The last test calls the placeholder and band helpers
 * directly, without a data set.
 */
#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConfFixture.h"
#include "Scripts/Conf/CheckReport.h"
#include "Scripts/Conf/ConfCheck.h"

using namespace Velmora;
using namespace Velmora::Conf;

namespace {

using Edit = std::function<void(Base::Value& rows)>;

// The mini set's table after an edit, as JSON text.
std::string Edited(const std::string& table, const Edit& edit)
{
    // Reads the source fixture itself, not a loaded copy, so each case starts from the unedited
    // table.
    std::ifstream in(ConfTest::FixtureSet("mini") / "Config" / (table + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    Base::Value rows = Base::ParseJson(text.str());
    edit(rows);
    // A table that has lost all its rows becomes "[]" and not an empty text, which the fixture
    // would take as a request to remove the table.
    return rows.dump();
}

// Removes the rows for which match holds.
Edit Drop(std::function<bool(const Base::Value&)> match)
{
    // The predicate is captured by value because the edit runs long after this function has
    // returned.
    return [match](Base::Value& rows) {
        // Survivors go into a new array, since erasing from rows inside the loop would disturb the
        // iteration. Their order is kept, which matters because several checks depend on file
        // order.
        Base::Value kept = Base::Value::array();
        for (const auto& r : rows)
            if (!match(r)) kept.push_back(r);
        rows = kept;
    };
}

// Changes each matching row, not just the first. If nothing matches, the table stays as it was and
// the case fails for lack of its expected message.
Edit SetWhere(std::function<bool(const Base::Value&)> match, const char* key, Base::Value value)
{
    // The copy capture takes only the pointer for key, so callers must pass a string literal or
    // other text that outlives the edit.
    return [=](Base::Value& rows) {
        for (auto& r : rows)
            if (match(r)) r[key] = value;
    };
}

auto KeyIs(const char* key)
{
    // Holds its own string, unlike SetWhere's column name. Use it for tables whose rows have a
    // "key" column; the others are matched by a lambda on id, level and the like.
    return [k = std::string(key)](const Base::Value& r) { return r["key"] == k; };
}

} // namespace

// The baseline for the cases below: because the untouched set gives no message, whatever they
// report comes from their edit.
TEST(ConfCheck, MiniSetHasNoBreach)
{
    // The fixture's folder is already deleted when this returns, so the checks cannot go back to
    // its files.
    const auto conf = ConfTest::LoadMini();
    EXPECT_EQ(CheckConfiguration(*conf), std::vector<std::string>{});
}

// One edit can break several rules, and each message must then be listed. Giving the Examine
// trigger a month of 3 leaves a month without a day and also removes its daily row, hence two
// messages. For bands, a lower bound of 900 overlaps [0, 999], while 150 after [0, 99] leaves 100
// to 149 uncovered.
TEST(ConfCheck, NamesEveryBreach)
{
    struct Case {
        const char* table;
        // The edited rows must still load: a load failure leaves LoadMini as an exception and ends
        // the test before any check runs.
        Edit edit;
        // In the order the checks report them, not sorted.
        std::vector<std::string> breaches;
    } cases[] = {
        {"school_param", Drop(KeyIs("MoneyInit")), {"school_param key \"MoneyInit\": fixed key missing"}},
        {"school_param",
         SetWhere(KeyIs("StudentSLevel"), "value", 9),
         {"school_param key \"StudentSLevel\": 9 is not a StudentLevels key"}},
        {"school_param",
         SetWhere(KeyIs("EnrollCDMin"), "value", 7),
         {"school_param key \"EnrollCDMin\": above EnrollCDMax"}},
        {"prompt_key",
         SetWhere(KeyIs("RankShow"), "value", "排名{1}"),
         {"prompt_key key \"RankShow\": format text names {1} but its reader passes 1 value"}},
        {"prompt_key",
         SetWhere(KeyIs("UploadPrompt1"), "value", "含{0:F1}，{{0}}"),
         {"prompt_key key \"UploadPrompt1\": format text names {0} but its reader passes 0 values"}},
        {"prompt_info",
         Drop(KeyIs("EmployHead")),
         {"prompt_info key \"EmployHead\": missing, named by employ_item id 3"}},
        {"prompt_info", Drop(KeyIs("LoanLimit")), {"prompt_info key \"LoanLimit\": fixed key missing"}},
        {"popup_msg", Drop(KeyIs("LevelUp")), {"popup_msg key \"LevelUp\": fixed key missing"}},
        {"popup_msg",
         SetWhere(KeyIs("Examine"), "sound", ""),
         {"popup_msg key \"Examine\": no sound: opening it would stop the music"}},
        {"guide_msg",
         [](Base::Value& rows) { rows[1]["step"] = 3; },
         {"guide_msg step 3: never shown: steps must run from 1 without gaps"}},
        {"trigger_point",
         SetWhere(KeyIs("Examine"), "month", 3),
         {"trigger_point row 0: a month without a day never fires",
          "trigger_point key \"Examine\": needs a row firing every day (month and day below 0)"}},
        {"trigger_point",
         SetWhere(KeyIs("ExpendPay"), "day", 20),
         {"trigger_point row 14: ExpendPay has no ExpendAdd earlier in its month"}},
        {"trigger_point",
         SetWhere(KeyIs("BuildAging"), "key", "BuildAge"),
         {"trigger_point row 9: \"BuildAge\" names no registered trigger",
          "trigger_point key \"BuildAging\": trigger has no row"}},
        {"trigger_point",
         SetWhere(KeyIs("HighTestScore"), "day", 8),
         {"trigger_point key \"HighTestScore\": must come after HighTestEnd"}},
        {"trigger_fixed",
         Drop(KeyIs("SecondTransfer")),
         {"trigger_fixed key \"SecondTransfer\": window trigger has no row"}},
        {"teacher_level",
         [](Base::Value& rows) { std::swap(rows[0], rows[1]); },
         {"teacher_level level 2: the row of its up_next must come directly before it",
          "teacher_level level 1: the row of its up_next must come directly before it"}},
        {"teacher_effect",
         Drop([](const Base::Value& r) { return r["level"] == 1 && r["subject"] == 15; }),
         {"teacher_effect level 1: no row for subject 15"}},
        {"school_repute",
         [](Base::Value& rows) { rows[1]["down_repute"] = 900; },
         {"school_repute row 1: band row 1 [900, 100000] overlaps row 0 [0, 999]"}},
        {"school_qualt",
         [](Base::Value& rows) { rows[1]["down_limit"] = 150; },
         {"school_qualt row 1: gap between row 0 [0, 99] and row 1 [150, 1000000]"}},
        {"employ_inti",
         [](Base::Value& rows) {
             // Two weights against three entries in each of level, cost and fee give one message
             // per column.
             rows[0]["weight"] = {60, 40};
         },
         {"employ_inti row 0: \"weight\" holds 2 entries, \"level\" 3",
          "employ_inti row 0: \"weight\" holds 2 entries, \"cost\" 3",
          "employ_inti row 0: \"weight\" holds 2 entries, \"fee\" 3"}},
        {"hardware_level",
         SetWhere([](const Base::Value& r) { return r["kind"] == 1 && r["level"] == 2; }, "level", 3),
         {"hardware_level kind 1: levels must be consecutive and ascending in file order",
          "hardware_level kind 1 level 1: next_level is positive but level + 1 is missing"}},
        {"enroll_charge",
         SetWhere([](const Base::Value& r) { return r["id"] == 2; }, "charge", 500),
         {"enroll_charge school level 1 row 1: amounts must ascend within a school level"}},
        {"enroll_spend",
         Drop([](const Base::Value& r) { return r["school_level"] == 2 && r["spend"] == 0; }),
         {"enroll_spend school level 2: the least spend must be 0"}},
        {"school_sponsor",
         Drop([](const Base::Value& r) { return r["school_level"] == 2 && r["level"] == 3; }),
         {"school_sponsor school level 2: no sponsor tier 3"}},
        {"school_level",
         SetWhere([](const Base::Value& r) { return r["level"] == 2; }, "choose_fee", Base::Value{0, 100}),
         {"school_level school level 2: student level 3 drawn by enroll_random id 3 has no choose_fee or "
          "charge_radio",
          "school_level school level 2: student level 3 drawn by enroll_random id 4 has no choose_fee or "
          "charge_radio"}},
        {"thing_result",
         SetWhere([](const Base::Value& r) { return r["rid"] == 1; }, "handle", 1),
         {"thing_result id 101 handle 1: weights add up to 150, above 100"}},
        {"student_ccalc",
         Drop([](const Base::Value& r) { return r["grade"] == 3; }),
         {"student_ccalc id 1: no row for grade 3"}},
        {"score_random",
         SetWhere([](const Base::Value& r) { return r["level"] == 2 && r["study_up"] == 99; }, "study_down", 0),
         {"score_random level 2: no band for negative study points"}},
        {"employ_item",
         SetWhere([](const Base::Value& r) { return r["id"] == 4; }, "trigger", "NetEmploy"),
         {"employ_item id 4: trigger must be \"IntiEmploy\""}},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh registry with one replaced table, so edits do not add up from
        // case to case.
        const auto conf = ConfTest::LoadMini({{c.table, Edited(c.table, c.edit)}});
        EXPECT_EQ(CheckConfiguration(*conf), c.breaches) << c.table;
    }
}

TEST(ConfCheck, PlaceholdersAndBands)
{
    // The result is the highest index, not a count, and -1 means no placeholder. "{0}与{2:F1}"
    // gives 2 although {1} is absent, so its reader would have to pass three values. Doubled
    // braces, a name such as {x} and an unclosed "{1" do not count.
    EXPECT_EQ(HighestPlaceholder("无"), -1);
    EXPECT_EQ(HighestPlaceholder("{0}与{2:F1}"), 2);
    EXPECT_EQ(HighestPlaceholder("{{5}} {x} {1"), -1);

    CheckReport report;
    // Entries are lower bound, upper bound and label. Row 0 is reversed (5 above 1), so it is
    // reported once and not compared with row 1, which gets no overlap message. Rows 1 and 2 join
    // without a gap, as 10 follows 9, but 20 is missing between 19 and 21.
    CheckBands(report, "t", {{5, 1, "row 0"}, {0, 9, "row 1"}, {10, 19, "row 2"}, {21, 30, "row 3"}});
    EXPECT_EQ(report.Take(), (std::vector<std::string>{"t row 0: band lower bound 5 above upper bound 1",
                                                       "t row 3: gap between row 2 [10, 19] and row 3 [21, 30]"}));
}
