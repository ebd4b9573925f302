// Fixed keys: the values that readers index without a fallback.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Scripts/Conf/ConfCheckParts.h"

namespace Velmora::Conf {
namespace {

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// Shown unformatted or formatted with the given number of values.
constexpr int Unformatted = -1;

// Presence is tested for every listed key first. The value tests below skip an absent key, so that
// it is reported once and not again as a bad value.
void CheckSchoolParams(const ConfManager& conf, CheckReport& report)
{
    static const char* const keys[] = {
        "AreaInit",        "MoneyInit",     "BonusLimit",    "BudgetMonth",   "LiveFee",         "EnrollMin",
        "EnrollCount",     "EnrollCDMin",   "EnrollCDMax",   "TransferCDMin", "TransferCDMax",   "StoryCDMin",
        "StudentSLevel",   "StudentALevel", "TeacherSLevel", "TeacherALevel", "TeacherHardware", "HardwareDifLimit",
        "TeacherDifLimit", "TeachACount",   "FirstScore",    "FirstPrestige", "NameRepute",      "RetireMonth",
        "StudyUpDay",      "TotalCourse",
    };
    for (const char* key : keys)
        if (!conf.SchoolParams.contains(key)) report.Breach("school_param", "key " + Quoted(key), "fixed key missing");

    auto param = [&](const char* key) { return conf.SchoolParams.find(key); };
    // Tests that a parameter's value is itself a key of another table. The map type is left open
    // because the student, teacher and hardware tables differ; container is only the name used in
    // the message.
    auto refers = [&](const char* key, const auto& map, const char* container) {
        if (const int* v = param(key); v && !map.contains(*v))
            report.Breach("school_param", "key " + Quoted(key), std::to_string(*v) + " is not a " + container + " key");
    };
    refers("StudentSLevel", conf.StudentLevels, "StudentLevels");
    refers("StudentALevel", conf.StudentLevels, "StudentLevels");
    refers("TeacherSLevel", conf.TeacherLevels, "TeacherLevels");
    refers("TeacherALevel", conf.TeacherLevels, "TeacherLevels");
    refers("TeacherHardware", conf.HardwareKinds, "HardwareKinds");
    for (const char* key : {"BudgetMonth", "RetireMonth"})
        if (const int* v = param(key); v && (*v < 1 || *v > 12))
            report.Breach("school_param", "key " + Quoted(key), std::to_string(*v) + " is not a month 1 to 12");
    // Checks the day against 1 to 31 only, without regard to the length of a particular month.
    if (const int* v = param("StudyUpDay"); v && (*v < 1 || *v > 31))
        report.Breach("school_param", "key \"StudyUpDay\"", std::to_string(*v) + " is not a day of the month");
    // Each pair is the lower and upper end of a range. Equal ends pass, and a pair with one end
    // missing is skipped because the missing key has its own line already.
    for (auto [low, high] : {std::pair{"EnrollCDMin", "EnrollCDMax"}, std::pair{"TransferCDMin", "TransferCDMax"}}) {
        const int* lo = param(low);
        const int* hi = param(high);
        if (lo && hi && *lo > *hi) report.Breach("school_param", "key " + Quoted(low), std::string("above ") + high);
    }
}

void CheckPromptKeys(const ConfManager& conf, CheckReport& report)
{
    // The number beside each key is how many values its reader passes to the text. 0 still means
    // formatted, so even {0} is a breach there, while Unformatted skips the placeholder test
    // altogether. A reader that starts passing a different number of values needs its entry
    // changed here.
    static const std::pair<const char*, int> keys[] = {
        {"MoneyLess", Unformatted},
        {"BudgetGood", 3},
        {"BudgetBad", 2},
        {"RankPrompt", 3},
        {"RankShow", 1},
        {"UploadPrompt1", 0},
        {"UploadPrompt2", 0},
        {"SeekDesc", 2},
        {"SeekError1", Unformatted},
        {"SeekError2", Unformatted},
        {"PayError1", Unformatted},
        {"PayError3", Unformatted},
        {"SponsorError1", Unformatted},
        {"SponsorError2", Unformatted},
        {"SponsorSelect2", 1},
        {"DisableSponsor", Unformatted},
        {"TeachGrowLess", 1},
        {"TeacherWarn", 1},
        {"HardwareWarn1", 1},
        {"HardwareWarn2", 0},
    };
    for (const auto& [key, values] : keys) {
        const std::string* text = conf.PromptKeys.find(key);
        if (!text) report.Breach("prompt_key", "key " + Quoted(key), "fixed key missing");
        else if (values != Unformatted) CheckPlaceholders(report, "prompt_key", "key " + Quoted(key), *text, values);
    }
}

void CheckPromptInfos(const ConfManager& conf, CheckReport& report)
{
    // Looks up one prompt row and tests its content against the number of values. An empty namedBy
    // marks a key fixed in the code; otherwise it says which table row asked for the key, so the
    // message leads to the row that holds the wrong name.
    auto need = [&](const std::string& key, int values, const std::string& namedBy) {
        const Ref<PromptInfo>* info = conf.PromptInfos.find(key);
        if (!info)
            report.Breach("prompt_info", "key " + Quoted(key),
                          namedBy.empty() ? "fixed key missing" : "missing, named by " + namedBy);
        else if (values != Unformatted)
            CheckPlaceholders(report, "prompt_info", "key " + Quoted(key), (*info)->content, values);
    };
    static const std::pair<const char*, int> keys[] = {
        {"HardwareAllRenew", 1},    {"HardwareUp", 4},  {"HardwareRenew", 4},         {"HardwareDestroy", 3},
        {"HardwareLess", 1},        {"LevelLimit", 1},  {"ExitUnsaved", Unformatted}, {"TeachLimit", Unformatted},
        {"LoanLimit", Unformatted}, {"TeacherFire", 4}, {"TeacherLess1", 1},          {"TeacherLess2", 2},
    };
    for (const auto& [key, values] : keys) need(key, values, {});

    // These keys come from the tables and not from the list above, so a new employ item, policy or
    // club is checked without a change here.
    for (const auto& [id, item] : conf.EmployItems) {
        // The prompt is optional in the row type, so its absence is reported separately from a
        // prompt that names a missing row.
        if (item->prompt) need(*item->prompt, 1, "employ_item id " + std::to_string(id));
        else report.Breach("employ_item", "id " + std::to_string(id), "has no prompt");
    }
    // Only policies with a non-zero show need a prompt; the others may go without, and a wrong
    // prompt name on them is not reported.
    for (const auto& [id, policy] : conf.SchoolPolicy2s)
        if (policy->show != 0) {
            if (policy->prompt) need(*policy->prompt, Unformatted, "school_policy id " + std::to_string(id));
            else report.Breach("school_policy", "id " + std::to_string(id), "listed policy has no prompt");
        }
    // A club's prompt is used without a presence test, unlike the two optional ones above, and its
    // text may name {0} and {1}.
    for (const auto& [id, club] : conf.SchoolCorpors) need(club->prompt, 2, "school_corpor id " + std::to_string(id));
}

void CheckPopupMsgs(const ConfManager& conf, CheckReport& report)
{
    // Each name must match its table key exactly, since the lookup below uses it unchanged.
    static const char* const keys[] = {
        "ActiveAsk",        "ActiveHold",       "BuildAging",        "ContestBegin",    "ContestEnd",
        "IntiEmployStart",  "IntiEmployWork",   "IntiEmployStop",    "HeadEmployStart", "HeadEmployWork",
        "HeadEmployStop",   "SelfEmployStart",  "SelfEmployWork",    "SelfEmployStop",  "TrainEmployStart",
        "TrainEmployWork",  "TrainEmployStop",  "EnrollStart",       "EnrollWork",      "EnrollStop",
        "Examine",          "ExamineBonus",     "ExpendAdd",         "ExpendWarn",      "ExpendPay",
        "HighTestBegin",    "HighTestEnd",      "HighTestScore",     "HighTestResult",  "HighTestFirst",
        "HighTestElite",    "HighTestBonus",    "HighTestSpread",    "OrganBonus",      "LevelUp",
        "LevelDown",        "MedalIssue",       "FixedSponsor",      "StoryAppear",     "FirstTeachStart",
        "FirstTeachStop",   "SecondTeachStart", "SecondTeachStop",   "StudyUpWork",     "StudyDownWork",
        "TeacherRecom",     "TeacherRetire",    "ThingAppear",       "ThingResult",     "FirstTransferIn",
        "FirstTransferOut", "SecondTransferIn", "SecondTransferOut",
    };
    for (const char* key : keys) {
        const Ref<PopupMsg>* popup = conf.PopupMsgs.find(key);
        // The sound is read only when the row exists, so a key gives at most one line: missing or
        // silent.
        if (!popup) report.Breach("popup_msg", "key " + Quoted(key), "fixed key missing");
        else if ((*popup)->sound.empty())
            report.Breach("popup_msg", "key " + Quoted(key), "no sound: opening it would stop the music");
    }
}

void CheckTexts(const ConfManager& conf, CheckReport& report)
{
    // The guide ends at the first missing step, so a step after a gap is never shown.
    if (!conf.GuideMsgs.contains(1)) report.Breach("guide_msg", "", "no step 1");
    for (const auto& [step, msg] : conf.GuideMsgs) {
        const std::string where = "step " + std::to_string(step);
        // Only the first step after a gap is reported: with steps 1, 2, 4 and 5, step 4 has no
        // predecessor and gets a line, while step 5 has one. Steps of 0 or below are reported each
        // time.
        if (step < 1 || (step > 1 && !conf.GuideMsgs.contains(step - 1)))
            report.Breach("guide_msg", where, "never shown: steps must run from 1 without gaps");
        // Guide texts get a single value, so {0} is the only placeholder they may name.
        CheckPlaceholders(report, "guide_msg", where, msg->msg, 1);
    }

    // One row with a non-zero show is enough. An empty table passes, because the rule concerns
    // only tables that have rows but show none.
    bool shown = false;
    for (const auto& m : conf.PromptMsgs) shown = shown || m->show != 0;
    if (!conf.PromptMsgs.empty() && !shown) report.Breach("prompt_msg", "", "no row with show non-zero");
}

// Ids that the game reads by their enumeration values.
void CheckFixedIds(const ConfManager& conf, CheckReport& report)
{
    // Ties each fixed id to the trigger name its row must carry, so swapping two rows in the table
    // is caught even though all four ids are still present.
    static const std::pair<int, const char*> channels[] = {
        {1, "TrainEmploy"}, {2, "SelfEmploy"}, {3, "HeadEmploy"}, {4, "IntiEmploy"}};
    for (const auto& [id, trigger] : channels) {
        const Ref<EmployItem>* item = conf.EmployItems.find(id);
        // The trigger is optional, and comparing it with a filled optional makes an absent trigger
        // unequal, so that is a breach as well.
        if (!item) report.Breach("employ_item", "id " + std::to_string(id), "fixed id missing");
        else if ((*item)->trigger != std::optional<std::string>(trigger))
            report.Breach("employ_item", "id " + std::to_string(id),
                          std::string("trigger must be \"") + trigger + "\"");
    }
    // Reports every id missing from the range, both ends included. Ids outside the range are not
    // looked at, so extra rows pass here.
    auto ids = [&](const auto& map, const char* table, const char* what, int from, int to) {
        for (int id = from; id <= to; ++id)
            if (!map.contains(id))
                report.Breach(table, std::string(what) + " " + std::to_string(id), "fixed id missing");
    };
    ids(conf.PrestigeRadio2s, "prestige_radio", "kind", 1, 5);
    ids(conf.EnrollTranss, "enroll_trans", "type", 0, 4);
    ids(conf.StudentGrades, "student_grade", "grade", 1, 3);
    ids(conf.StudentEmotns, "student_emotn", "grade", 1, 3);
    ids(conf.SchoolMonths, "school_month", "month", 1, 12);
    ids(conf.TeachSubjects, "teach_subject", "id", 1, 15);

    // The range test above shows only that grades 1 to 3 exist. Counting the rows of the list form
    // finds a grade entered twice, and the ordered map gives the lines in grade order.
    std::map<int, int> gradeRows;
    for (const auto& g : conf.StudentGrade2s) ++gradeRows[g->grade];
    for (const auto& [grade, rows] : gradeRows)
        if (rows > 1)
            report.Breach("student_grade", "grade " + std::to_string(grade),
                          "listed " + std::to_string(rows) + " times");

    // The reverse of the range tests: ids outside 1 to 15 are breaches, but a missing one is not.
    for (const auto& [id, skill] : conf.StudentSkinfos)
        if (id < 1 || id > 15) report.Breach("student_skinfo", "id " + std::to_string(id), "not a skill id 1 to 15");

    for (const auto& [id, item] : conf.ThingItems) {
        const std::string where = "id " + std::to_string(id);
        // Integer division makes the hundreds digit the family: 100 to 199 give 1 and 600 to 699
        // give 6, so 99 and 700 are both outside.
        if (id < 100 || id >= 700) report.Breach("thing_item", where, "id / 100 must be a family 1 to 6");
        if (!conf.ThingAppears.contains(id)) report.Breach("thing_appear", where, "event has no appearance bands");
    }
    // Results are grouped by event id and then by handle. An unknown id is reported, and its
    // handles are still checked.
    for (const auto& [id, byHandle] : conf.ThingResult2s) {
        if (!conf.ThingItems.contains(id))
            report.Breach("thing_result", "id " + std::to_string(id), "not a ThingItems key");
        for (const auto& [handle, results] : byHandle) {
            const std::string where = "id " + std::to_string(id) + " handle " + std::to_string(handle);
            if (handle != -1 && handle != 1) report.Breach("thing_result", where, "handle must be -1 or 1");
            // The sum is wider than int, so large weights cannot overflow it before the
            // comparison. Weights of 60 and 50 add up to 110 and are a breach, while a total below
            // 100 is accepted.
            long long sum = 0;
            for (const auto& r : results) sum += r->weight;
            if (sum > 100)
                report.Breach("thing_result", where, "weights add up to " + std::to_string(sum) + ", above 100");
        }
    }
}

} // namespace

// The groups do not depend on one another: each reads the registry and adds to the report, so
// their order only sets the order of the lines.
void CheckFixedKeys(const ConfManager& conf, CheckReport& report)
{
    CheckSchoolParams(conf, report);
    CheckPromptKeys(conf, report);
    CheckPromptInfos(conf, report);
    CheckPopupMsgs(conf, report);
    CheckTexts(conf, report);
    CheckFixedIds(conf, report);
}

} // namespace Velmora::Conf
