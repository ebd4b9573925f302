// References between tables, and what every school level the school can reach must have.
#include <set>
#include <string>

#include "Scripts/Conf/ConfCheckParts.h"

namespace Velmora::Conf {
namespace {

// Builds the place label that a breach carries: Id("school level", 3) gives "school level 3".
// Callers join two of them to name a row inside a group.
std::string Id(const char* what, int id) { return std::string(what) + " " + std::to_string(id); }
std::string Row(std::size_t i) { return "row " + std::to_string(i); }

// Tests one reference: value must be a key of map, and a breach is filed under table and where if
// it is not. Map can be any table type that offers contains and Name, which is why this is a
// template. It returns nothing and does not stop the caller, so later code must cope with a
// reference that turned out to be missing.
template <typename Map>
void Refers(CheckReport& report, const char* table, const std::string& where, const char* field, int value,
            const Map& map)
{
    if (!map.contains(value))
        report.Breach(table, where,
                      std::string(field) + " " + std::to_string(value) + " is not a " + map.Name() + " key");
}

// Walks the school levels and asks each other table for what that level needs. The lookups return
// null for a level without rows, and every such pointer is tested before use, so a half-filled
// configuration yields breaches rather than a crash.
void CheckSchoolLevels(const ConfManager& conf, CheckReport& report)
{
    // Prestige never falls below 0, and the school's level must always be found.
    bool start = false;
    // One row at or below 0 is enough. If the lowest prestige_limit were 10, a school with
    // prestige 5 would meet no level's limit.
    for (const auto& [level, row] : conf.SchoolLevels) start = start || row->prestige_limit <= 0;
    if (!start) report.Breach("school_level", "", "no level with prestige_limit 0 or less");

    for (const auto& [level, row] : conf.SchoolLevels) {
        const std::string where = Id("school level", level);
        const auto* money = conf.SchoolMoneys.find(level);
        // The two breaches exclude each other: a level without any rows gets the first message,
        // and the lookup of type 1 runs only on rows that exist.
        if (!money) report.Breach("school_money", where, "school level has no rows");
        else if (!money->contains(1)) report.Breach("school_money", where, "no money type 1 (donation base)");
        const auto* sponsors = conf.SchoolSponsors.find(level);
        if (!sponsors || !sponsors->contains(3)) report.Breach("school_sponsor", where, "no sponsor tier 3");
        // From here Refers works in the reverse direction: the school level is the value looked
        // up, and a breach means that the named table lacks an entry for it.
        Refers(report, "htest_spread", where, "level", level, conf.HtestSpreads);
        Refers(report, "test_bonus", where, "level", level, conf.TestBonuss);
        Refers(report, "htest_bonus", where, "level", level, conf.HtestBonuss);
        Refers(report, "organ_bonus", where, "level", level, conf.OrganBonuss);
        Refers(report, "enroll_charge", where, "school_level", level, conf.EnrollCharges);
        Refers(report, "enroll_spend", where, "school_level", level, conf.EnrollSpends);

        // Subject 1 is the fallback draw of the training channel.
        const auto* trains = conf.EmployTrains.find(level);
        // A subject needs a training row if its weight lets it be drawn, or if it is subject 1. A
        // subject 4 with weight 0 is passed over, while subject 1 with weight 0 is still tested.
        // When the level has no training rows at all, each such subject is reported separately.
        for (const auto& [subject, s] : conf.TeachSubjects)
            if ((s->weight > 0 || subject == 1) && !(trains && trains->contains(subject)))
                report.Breach("employ_train", where, Id("no row for subject", subject));

        // Every level an incoming student can be drawn at needs its fee and charge share.
        if (const auto* charges = conf.EnrollCharges.find(level))
            for (const auto& charge : *charges) {
                // Gathers the levels from all bands of this charge row into a set, so bands {1, 2}
                // and {2, 3} test levels 1, 2 and 3 once each.
                std::set<int> drawn;
                // A charge row without bands leaves the set empty and passes here; CheckEnrolment
                // reports that case.
                if (const auto* bands = conf.EnrollRandoms.find(charge->id))
                    for (const auto& band : *bands) drawn.insert(band->levels.begin(), band->levels.end());
                for (int studentLevel : drawn)
                    if (!row->choose_fees.contains(studentLevel) || !row->charge_ratios.contains(studentLevel))
                        report.Breach("school_level", where,
                                      Id("student level", studentLevel) + " drawn by enroll_random id " +
                                          std::to_string(charge->id) + " has no choose_fee or charge_radio");
            }
    }
    // The limit of an item or club has to be an existing school level. No value is exempt, so 0 or
    // a negative limit passes only if a school level has that key.
    for (const auto& [id, item] : conf.EmployItems)
        Refers(report, "employ_item", Id("id", id), "limit", item->limit, conf.SchoolLevels);
    for (const auto& [id, club] : conf.SchoolCorpors)
        Refers(report, "school_corpor", Id("id", id), "limit", club->limit, conf.SchoolLevels);
}

// Checks the amounts and level bands behind the enrolment plans. It takes over the charge rows
// without bands that CheckSchoolLevels skips.
void CheckEnrolment(const ConfManager& conf, CheckReport& report)
{
    // Compares each row with the one before it, with the field given as a member pointer so that
    // both tables share the loop. Equal neighbours pass: 0, 500, 500 is accepted, while 0, 500,
    // 300 is reported at row 2. Starting at 1 lets empty and single-row lists through.
    auto ascending = [&](const auto& byLevel, const char* table, auto field) {
        for (const auto& [level, rows] : byLevel)
            for (std::size_t i = 1; i < rows.size(); ++i)
                if ((*rows[i]).*field < (*rows[i - 1]).*field)
                    report.Breach(table, Id("school level", level) + " " + Row(i),
                                  "amounts must ascend within a school level");
    };
    // The test after this one depends on this order: rows.front() is the least spend only in an
    // ascending list. Together they also rule out negative spends.
    ascending(conf.EnrollSpends, "enroll_spend", &EnrollSpend::spend);
    // The enrolment dialog closes only on a plan it could pay: a spend of 0 is its way on for a
    // school whose money pays no other.
    for (const auto& [level, rows] : conf.EnrollSpends)
        if (!rows.empty() && rows.front()->spend != 0)
            report.Breach("enroll_spend", Id("school level", level), "the least spend must be 0");
    ascending(conf.EnrollCharges, "enroll_charge", &EnrollCharge::charge);
    for (const auto& [level, rows] : conf.EnrollCharges)
        for (const auto& charge : rows)
            if (!conf.EnrollRandoms.contains(charge->id))
                report.Breach("enroll_random", Id("id", charge->id), "charge row has no level bands");
    // Covers every band in the table, including those of ids that no charge row uses.
    for (const auto& [id, bands] : conf.EnrollRandoms)
        for (std::size_t i = 0; i < bands.size(); ++i)
            for (int level : bands[i]->levels)
                Refers(report, "enroll_random", Id("id", id) + " band " + std::to_string(i), "level", level,
                       conf.StudentLevels);
}

// Checks the teacher level chain first, then each table that names teacher levels or subjects. The
// chain test relies on the map iterating in the order in which the rows are listed.
void CheckTeachers(const ConfManager& conf, CheckReport& report)
{
    // Listed from the highest level down, each level's up_next directly before it.
    const TeacherLevel* previous = nullptr;
    // With levels listed as 5, 4, 3, the up_next values must be none, 5, 4. A level whose up_next
    // is negative starts a chain and needs no predecessor.
    for (const auto& [level, row] : conf.TeacherLevels) {
        const std::string where = Id("level", level);
        if (row->up_next >= 0) {
            Refers(report, "teacher_level", where, "up_next", row->up_next, conf.TeacherLevels);
            if (!previous || previous->level != row->up_next)
                report.Breach("teacher_level", where, "the row of its up_next must come directly before it");
        }
        // For up_next and down_next a negative value means no neighbour, so 0 is looked up like
        // any key. For recom_level 0 also means none.
        if (row->down_next >= 0)
            Refers(report, "teacher_level", where, "down_next", row->down_next, conf.TeacherLevels);
        if (row->recom_level > 0)
            Refers(report, "teacher_level", where, "recom_level", row->recom_level, conf.TeacherLevels);
        // Subjects and effects are compared both ways: the first loop finds subjects without an
        // effect row, the second finds effect rows whose subject does not exist.
        for (const auto& [subject, s] : conf.TeachSubjects)
            if (!row->TeacherEffects.contains(subject))
                report.Breach("teacher_effect", where, Id("no row for subject", subject));
        for (const auto& [subject, e] : row->TeacherEffects)
            Refers(report, "teacher_effect", where, "subject", subject, conf.TeachSubjects);
        // Must stay the last step of the loop, since the next round compares its up_next with this
        // row. The pointer borrows from conf, which outlives the loop.
        previous = row.get();
    }
    for (std::size_t i = 0; i < conf.TeacherInits.size(); ++i) {
        Refers(report, "teacher_init", Row(i), "level", conf.TeacherInits[i]->level, conf.TeacherLevels);
        Refers(report, "teacher_init", Row(i), "subject", conf.TeacherInits[i]->subject, conf.TeachSubjects);
    }
    for (const auto& [schoolLevel, bySubject] : conf.EmployTrains)
        for (const auto& [subject, row] : bySubject) {
            const std::string where = Id("school level", schoolLevel) + Id(" subject", subject);
            Refers(report, "employ_train", where, "subject", subject, conf.TeachSubjects);
            Refers(report, "employ_train", where, "level", row->level, conf.TeacherLevels);
        }
    // The three recruiting tables have different row types but all hold a list of levels, so a
    // generic lambda serves them.
    auto draws = [&](const auto& rows, const char* table) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (int level : rows[i]->levels) Refers(report, table, Row(i), "level", level, conf.TeacherLevels);
    };
    draws(conf.EmploySelfs, "employ_self");
    draws(conf.EmployIntis, "employ_inti");
    draws(conf.EmployHeads, "employ_head");
}

// Checks that each kind's levels form an unbroken run, then that the initial hardware points into
// those runs.
void CheckHardware(const ConfManager& conf, CheckReport& report)
{
    bool required = false;
    for (const auto& [kind, row] : conf.HardwareKinds) {
        required = required || row->must != 0;
        const std::string where = Id("kind", kind);
        // Readers treat later levels as better and upgrade n to n + 1.
        for (std::size_t i = 1; i < row->Levels.size(); ++i)
            if (row->Levels[i] != row->Levels[i - 1] + 1)
                report.Breach("hardware_level", where, "levels must be consecutive and ascending in file order");
        // next_level serves only as a flag here; the level looked up is level + 1. A level 2 with
        // a positive next_level therefore needs a level 3 in the same kind.
        for (const auto& [level, l] : row->HardwareLevels)
            if (l->next_level > 0 && !row->HardwareLevels.contains(level + 1))
                report.Breach("hardware_level", where + Id(" level", level),
                              "next_level is positive but level + 1 is missing");
    }
    // An empty table is exempt, so the breach means that kinds exist but none is compulsory.
    if (!conf.HardwareKinds.empty() && !required) report.Breach("hardware_kind", "", "no kind with must non-zero");
    for (std::size_t i = 0; i < conf.HardwareInits.size(); ++i) {
        const HardwareInit& init = *conf.HardwareInits[i];
        // Levels belong to a kind, so init.level is looked up among the levels of its own kind. An
        // unknown kind has no such list, and only the kind is reported then.
        const Ref<HardwareKind>* kind = conf.HardwareKinds.find(init.kind);
        if (!kind) Refers(report, "hardware_init", Row(i), "kind", init.kind, conf.HardwareKinds);
        else Refers(report, "hardware_init", Row(i), "level", init.level, (*kind)->HardwareLevels);
    }
}

// Covers the student tables, and ends with item levels and loans.
void CheckStudents(const ConfManager& conf, CheckReport& report)
{
    for (const auto& [level, row] : conf.StudentLevels) {
        if (row->up_next >= 0)
            Refers(report, "student_level", Id("level", level), "up_next", row->up_next, conf.StudentLevels);
        if (row->down_next >= 0)
            Refers(report, "student_level", Id("level", level), "down_next", row->down_next, conf.StudentLevels);
        // Paired with the loop after this one: every student level needs score bands, and every
        // group of score bands needs its student level.
        if (!conf.ScoreRandoms.contains(level))
            report.Breach("score_random", Id("level", level), "student level has no score bands");
    }
    for (const auto& [level, bands] : conf.ScoreRandoms)
        Refers(report, "score_random", Id("level", level), "level", level, conf.StudentLevels);

    for (const auto& [id, contest] : conf.StudentCtests) {
        const std::string where = Id("id", id);
        Refers(report, "student_ctest", where, "skill", contest->skill, conf.StudentSkinfos);
        // May be null when the contest has no calculation rows; each of its grades is then
        // reported as missing.
        const auto* calcs = conf.StudentCcalcs.find(id);
        for (int grade : contest->grades) {
            Refers(report, "student_ctest", where, "grade", grade, conf.StudentGrades);
            if (!calcs || !calcs->contains(grade)) report.Breach("student_ccalc", where, Id("no row for grade", grade));
        }
    }
    for (const auto& [id, calcs] : conf.StudentCcalcs)
        Refers(report, "student_ccalc", Id("id", id), "id", id, conf.StudentCtests);
    for (const auto& [id, medal] : conf.StudentMedals)
        Refers(report, "student_medal", Id("id", id), "skill", medal->skill, conf.StudentSkinfos);
    for (const auto& [id, story] : conf.StudentStorys)
        Refers(report, "student_story", Id("id", id), "skill", story->skill, conf.StudentSkinfos);

    for (const auto& [id, univ] : conf.StudentUnivs) {
        bool admitted = false;
        // The admit table is a list of score bands and not keyed by level, so it has to be scanned
        // instead of going through Refers.
        for (const auto& admit : conf.StudentAdmits) admitted = admitted || admit->level == univ->level;
        if (!admitted)
            report.Breach("student_univ", Id("id", id), Id("level", univ->level) + " is not a student_admit level");
    }
    for (const auto& [id, item] : conf.ThingItems) {
        // Families 1 and 2 name student and teacher levels.
        const int family = id / 100;
        for (int level : item->levels) {
            if (family == 1) Refers(report, "thing_item", Id("id", id), "level", level, conf.StudentLevels);
            if (family == 2) Refers(report, "thing_item", Id("id", id), "level", level, conf.TeacherLevels);
        }
    }
    // An empty loan table fails as well, because loan then stays false.
    bool loan = false;
    for (const auto& l : conf.SchoolLoans) loan = loan || l->year >= 1;
    if (!loan) report.Breach("school_loan", "", "no loan with a term of a year or more");
}

} // namespace

// Runs the groups one after another. None hands a result to the next, so their order affects only
// the order of the breaches, and one missing row can show up in several groups.
void CheckReferences(const ConfManager& conf, CheckReport& report)
{
    CheckSchoolLevels(conf, report);
    CheckEnrolment(conf, report);
    CheckTeachers(conf, report);
    CheckHardware(conf, report);
    CheckStudents(conf, report);
}

} // namespace Velmora::Conf
