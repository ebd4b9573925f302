// The trigger tables: every key names a trigger the simulation registers, and the dates can fire.
#include <set>
#include <string>

#include "Scripts/Base/ITimeManager.h"
#include "Scripts/Conf/ConfCheckParts.h"

namespace Velmora::Conf {
namespace {

// Each of these needs at least one row in trigger_fixed, the table of spans with a begin and an
// end date.
const std::set<std::string> WindowTriggers = {"Enroll", "FirstTeach", "SecondTeach", "FirstTransfer", "SecondTransfer"};
// Triggers that test their own tables' dates, so their rows must fire on every day.
const std::set<std::string> DailyTriggers = {"Examine", "ContestFinal", "MedalIssue", "ActiveDeal"};
// Each of these needs at least one row in trigger_point, whatever its date; CheckPoints tests the
// date itself separately.
const std::set<std::string> DatedTriggers = {"HighTestBegin", "HighTestEnd", "HighTestScore", "HighTestResult",
                                             "TeacherRetire", "BuildAging",  "FixedSponsor",  "StoryAppear",
                                             "ThingCalc",     "ExpendAdd",   "ExpendPay"};
// Registered, but its rows have no effect, so it needs none.
const std::set<std::string> OptionalTriggers = {"ExpendWarn"};
// Accepted as keys, but no row is demanded for them.
const std::set<std::string> CampaignTriggers = {"TrainEmploy", "SelfEmploy", "HeadEmploy", "IntiEmploy"};

// A key is known if it appears in one of the five sets. A trigger added to the simulation must be
// added to a set here too, or its rows are reported as unknown.
bool Registered(const std::string& key)
{
    // The list holds addresses, so the sets are not copied for each lookup.
    for (const auto* set : {&WindowTriggers, &DailyTriggers, &DatedTriggers, &OptionalTriggers, &CampaignTriggers})
        if (set->count(key)) return true;
    return false;
}

// February counts 29 days: a leap year's 29 February is a date the calendar reaches.
bool IsDate(int month, int day)
{
    // The month is tested first, so DaysInMonth receives only 1 to 12. The year 2000 is a leap
    // year: 29 February passes and 30 February fails.
    return month >= 1 && month <= 12 && day >= 1 && day <= Base::DaysInMonth(2000, month);
}

std::string Row(std::size_t i) { return "row " + std::to_string(i); }

// Turns a date into a number that sorts in calendar order: 7 June becomes 607 and 1 July 701. This
// works within one year, as a day stays below 100.
int DateKey(int month, int day) { return month * 100 + day; }

// Checks each window row by itself, then looks for window triggers without a row.
void CheckWindows(const ConfManager& conf, CheckReport& report)
{
    std::set<std::string> present;
    for (std::size_t i = 0; i < conf.TriggerFixeds.size(); ++i) {
        const TriggerFixed& t = *conf.TriggerFixeds[i];
        // Recorded before the tests, so a row with a bad date still counts as present and does not
        // cause a second breach for a missing row.
        present.insert(t.key);
        if (!Registered(t.key)) report.Breach("trigger_fixed", Row(i), "\"" + t.key + "\" names no registered trigger");
        if (!IsDate(t.begin_month, t.begin_day)) report.Breach("trigger_fixed", Row(i), "begin is not a calendar date");
        if (!IsDate(t.end_month, t.end_day)) report.Breach("trigger_fixed", Row(i), "end is not a calendar date");
    }
    for (const auto& key : WindowTriggers)
        if (!present.count(key)) report.Breach("trigger_fixed", "key \"" + key + "\"", "window trigger has no row");
}

// Returns the first row with this key in table order, or null if there is none. The row stays
// owned by conf. Later rows with the same key play no part in the order checks that use it.
const TriggerPoint* FirstPoint(const ConfManager& conf, const std::string& key)
{
    for (const auto& t : conf.TriggerPoints)
        if (t->key == key) return t.get();
    return nullptr;
}

// Tests the rows one by one, then the rows each trigger needs, then the order between triggers.
// Missing rows are reported in the middle step, so the order checks may skip them.
void CheckPoints(const ConfManager& conf, CheckReport& report)
{
    std::set<std::string> present;
    std::set<std::string> daily;
    for (std::size_t i = 0; i < conf.TriggerPoints.size(); ++i) {
        const TriggerPoint& t = *conf.TriggerPoints[i];
        present.insert(t.key);
        // Both parts below 0 mean every day. A negative month with a day of 1 to 31 means that day
        // in each month, which is not enough for a daily trigger.
        if (t.month < 0 && t.day < 0) daily.insert(t.key);
        if (!Registered(t.key)) report.Breach("trigger_point", Row(i), "\"" + t.key + "\" names no registered trigger");
        if (t.month >= 0 && t.day < 0) report.Breach("trigger_point", Row(i), "a month without a day never fires");
        else if (t.month >= 0 ? !IsDate(t.month, t.day) : t.day == 0 || t.day > 31)
            report.Breach("trigger_point", Row(i), "the date never comes");
    }
    for (const auto& key : DailyTriggers)
        if (!daily.count(key))
            report.Breach("trigger_point", "key \"" + key + "\"",
                          "needs a row firing every day (month and day below 0)");
    for (const auto& key : DatedTriggers)
        if (!present.count(key)) report.Breach("trigger_point", "key \"" + key + "\"", "trigger has no row");

    // The bill flag is set only when the ExpendAdd popup is acknowledged, so payment comes later.
    for (std::size_t i = 0; i < conf.TriggerPoints.size(); ++i) {
        // Each ExpendPay row needs an ExpendAdd row with a smaller day, and either the same month
        // or no month on both sides. Monthly rows on day 25 and day 28 fit; two rows on day 28 do
        // not.
        const TriggerPoint& pay = *conf.TriggerPoints[i];
        if (pay.key != "ExpendPay") continue;
        bool added = false;
        for (const auto& add : conf.TriggerPoints)
            added = added || (add->key == "ExpendAdd" &&
                              (add->month == pay.month || (add->month < 0 && pay.month < 0)) && add->day < pay.day);
        if (!added) report.Breach("trigger_point", Row(i), "ExpendPay has no ExpendAdd earlier in its month");
    }

    const char* const exam[] = {"HighTestBegin", "HighTestEnd", "HighTestScore", "HighTestResult"};
    // Compares neighbours only, which is enough to order all four. The dates must differ: 607
    // followed by 607 is a breach. A pair with a missing row is skipped.
    for (std::size_t i = 1; i < 4; ++i) {
        const TriggerPoint* before = FirstPoint(conf, exam[i - 1]);
        const TriggerPoint* after = FirstPoint(conf, exam[i]);
        if (before && after && DateKey(before->month, before->day) >= DateKey(after->month, after->day))
            report.Breach("trigger_point", std::string("key \"") + exam[i] + "\"",
                          std::string("must come after ") + exam[i - 1]);
    }
    // The results must be out on an earlier day than the one on which the window opens; the same
    // day is refused. Every FirstTeach window is compared.
    const TriggerPoint* result = FirstPoint(conf, "HighTestResult");
    for (const auto& window : conf.TriggerFixeds)
        if (window->key == "FirstTeach" && result &&
            DateKey(result->month, result->day) >= DateKey(window->begin_month, window->begin_day))
            report.Breach("trigger_point", "key \"HighTestResult\"", "must come before the FirstTeach window opens");

    // The month is stored both as a parameter and in the trigger rows, and this keeps them equal.
    // Without the parameter there is nothing to compare with, so the check is left out.
    if (const int* month = conf.SchoolParams.find("RetireMonth"))
        for (std::size_t i = 0; i < conf.TriggerPoints.size(); ++i) {
            const TriggerPoint& t = *conf.TriggerPoints[i];
            if (t.key == "TeacherRetire" && t.month != *month)
                report.Breach("trigger_point", Row(i),
                              "TeacherRetire month differs from RetireMonth " + std::to_string(*month));
        }
}

} // namespace

// Windows and points are checked independently, each against its own table, though CheckPoints
// also reads the windows to place the exam results.
void CheckSchedules(const ConfManager& conf, CheckReport& report)
{
    CheckWindows(conf, report);
    CheckPoints(conf, report);
}

} // namespace Velmora::Conf
