// Band tables, parallel lists and ordered pairs of bounds.
#include <string>
#include <vector>

#include "Scripts/Conf/ConfCheckParts.h"

namespace Velmora::Conf {
namespace {

// Counts from 0, so the first row of a table or group is "row 0".
std::string Row(std::size_t i) { return "row " + std::to_string(i); }

// Copies two chosen fields of each row into the common Band form, which lets CheckBands handle
// tables with different field names. Row order is kept, and each band carries a label such as
// "level 3 row 0", so that a breach can name its source.
template <typename T>
std::vector<Band> Bands(const RecordList<T>& rows, int T::*down, int T::*up, const std::string& prefix = {})
{
    std::vector<Band> bands;
    for (std::size_t i = 0; i < rows.size(); ++i) bands.push_back({(*rows[i]).*down, (*rows[i]).*up, prefix + Row(i)});
    return bands;
}

// Hands each key's rows to CheckBands as a list of their own. Bands under different keys may
// therefore cover the same range, as level 1 and level 2 each have a full set.
template <typename T>
void BandsPerKey(CheckReport& report, const char* table, const ConfMap<int, RecordList<T>>& map, int T::*down,
                 int T::*up, const char* keyName)
{
    for (const auto& [key, rows] : map)
        CheckBands(report, table, Bands(rows, down, up, std::string(keyName) + " " + std::to_string(key) + " "));
}

// Tables grouped by a key go through BandsPerKey, flat ones straight to CheckBands. A new band
// table belongs in one of these two forms.
void CheckBandTables(const ConfManager& conf, CheckReport& report)
{
    BandsPerKey(report, "score_random", conf.ScoreRandoms, &ScoreRandom::study_down, &ScoreRandom::study_up, "level");
    // Study points fall below zero, and a value below every band finds no score.
    for (const auto& [level, rows] : conf.ScoreRandoms) {
        // One band that starts below 0 is enough for a level. Bands starting at 0 and 50 are
        // reported, while bands starting at -100 and 0 pass.
        bool negative = false;
        for (const auto& r : rows) negative = negative || r->study_down < 0;
        if (!negative)
            report.Breach("score_random", "level " + std::to_string(level), "no band for negative study points");
    }
    BandsPerKey(report, "student_emotn", conf.StudentEmotns, &StudentEmotn::down_limit, &StudentEmotn::up_limit,
                "grade");
    BandsPerKey(report, "thing_appear", conf.ThingAppears, &ThingAppear::down_limit, &ThingAppear::up_limit, "id");
    BandsPerKey(report, "enroll_random", conf.EnrollRandoms, &EnrollRandom::down_ratio, &EnrollRandom::up_ratio, "id");
    CheckBands(report, "student_score", Bands(conf.StudentScores, &StudentScore::down, &StudentScore::up));
    CheckBands(report, "student_admit", Bands(conf.StudentAdmits, &StudentAdmit::score_down, &StudentAdmit::score_up));
    CheckBands(report, "student_first", Bands(conf.StudentFirsts, &StudentFirst::score_down, &StudentFirst::score_up));
    CheckBands(report, "school_repute",
               Bands(conf.SchoolReputes, &SchoolRepute::down_repute, &SchoolRepute::up_repute));
    CheckBands(report, "school_qualt", Bands(conf.SchoolQualts, &SchoolQualt::down_limit, &SchoolQualt::up_limit));
    CheckBands(report, "student_feel", Bands(conf.StudentFeels, &StudentFeel::down_feel, &StudentFeel::up_feel));
    CheckBands(report, "teacher_feel", Bands(conf.TeacherFeels, &TeacherFeel::down_feel, &TeacherFeel::up_feel));
    CheckBands(report, "organise_feel", Bands(conf.OrganiseFeels, &OrganiseFeel::down_feel, &OrganiseFeel::up_feel));
}

// Compares the lengths of two lists that are read side by side, where entry i of one belongs to
// entry i of the other. Weights of 3 entries beside levels of 2 would leave the third weight
// without a level. The contents are not looked at, and two empty lists pass.
void Parallel(CheckReport& report, const char* table, const std::string& where, const char* what, std::size_t a,
              std::size_t b, const char* other)
{
    if (a != b)
        report.Breach(table, where,
                      std::string("\"") + what + "\" holds " + std::to_string(a) + " entries, \"" + other + "\" " +
                          std::to_string(b));
}

// Checks lists within one row that must match entry by entry. The weight list is the common
// measure for all comparisons.
void CheckParallelLists(const ConfManager& conf, CheckReport& report)
{
    auto weighted = [&](const auto& rows, const char* table) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            Parallel(report, table, Row(i), "weight", rows[i]->weights.size(), rows[i]->levels.size(), "level");
    };
    // Adds costs and fees to the level check. As each list is compared with the weights, a row
    // without breaches has four lists of equal length. With 3 weights, 3 levels, 3 costs and 2
    // fees, only the fees are reported.
    auto paid = [&](const auto& rows, const char* table) {
        weighted(rows, table);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            Parallel(report, table, Row(i), "weight", rows[i]->weights.size(), rows[i]->costs.size(), "cost");
            Parallel(report, table, Row(i), "weight", rows[i]->weights.size(), rows[i]->fees.size(), "fee");
        }
    };
    weighted(conf.EmploySelfs, "employ_self");
    paid(conf.EmployIntis, "employ_inti");
    paid(conf.EmployHeads, "employ_head");
    // These rows are grouped by id, so the lambda for flat lists would not fit, and its label
    // would lack the id.
    for (const auto& [id, bands] : conf.EnrollRandoms)
        for (std::size_t i = 0; i < bands.size(); ++i)
            Parallel(report, "enroll_random", "id " + std::to_string(id) + " band " + std::to_string(i), "weight",
                     bands[i]->weights.size(), bands[i]->levels.size(), "level");
}

// Equal bounds pass, so a range of one value such as 5 to 5 is allowed; 6 to 5 is reported with
// both numbers.
void Ordered(CheckReport& report, const char* table, const std::string& where, const char* low, int a, const char* high,
             int b)
{
    if (a > b)
        report.Breach(table, where,
                      std::string(low) + " " + std::to_string(a) + " above " + high + " " + std::to_string(b));
}

// Checks pairs of bounds first, then the values that formulas divide by.
void CheckBounds(const ConfManager& conf, CheckReport& report)
{
    for (const auto& [level, row] : conf.TeacherLevels)
        Ordered(report, "teacher_level", "level " + std::to_string(level), "min_age", row->min_age, "max_age",
                row->max_age);
    for (const auto& [id, row] : conf.EmployItems)
        Ordered(report, "employ_item", "id " + std::to_string(id), "mincd", row->mincd, "maxcd", row->maxcd);
    // Nested by school level and subject, so both go into the label; a subject number alone would
    // fit several rows.
    for (const auto& [level, bySubject] : conf.EmployTrains)
        for (const auto& [subject, row] : bySubject)
            Ordered(report, "employ_train",
                    "school level " + std::to_string(level) + " subject " + std::to_string(subject), "min_count",
                    row->min_count, "max_count", row->max_count);
    for (const auto& [id, byGrade] : conf.StudentCcalcs)
        for (const auto& [grade, row] : byGrade)
            Ordered(report, "student_ccalc", "id " + std::to_string(id) + " grade " + std::to_string(grade),
                    "down_rate", row->down_rate, "up_rate", row->up_rate);
    for (const auto& [id, rows] : conf.ThingAppears)
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string where = "id " + std::to_string(id) + " " + Row(i);
            Ordered(report, "thing_appear", where, "keep_down", rows[i]->keep_down, "keep_up", rows[i]->keep_up);
            Ordered(report, "thing_appear", where, "result_down", rows[i]->result_down, "result_up",
                    rows[i]->result_up);
        }
    // Divisors of the staffing and scaling formulas.
    for (const auto& [id, s] : conf.TeachSubjects) {
        // Above 0 is stricter than a divisor needs: it refuses 0, which cannot divide, and also
        // negative ratios, which would turn the sign of the result.
        if (s->stu_ratio <= 0) report.Breach("teach_subject", "id " + std::to_string(id), "stu_ratio must be above 0");
        if (s->tea_ratio <= 0) report.Breach("teach_subject", "id " + std::to_string(id), "tea_ratio must be above 0");
    }
    // The sum depends on a test and a grade together, so every pair is tried. A grade_day of -90
    // is fine beside a start_day of 30, but gives 0 beside a start_day of 90.
    for (const auto& [id, test] : conf.StudentTests)
        for (const auto& [grade, g] : conf.StudentGrades)
            if (static_cast<long long>(test->grade_day) + g->start_day == 0)
                report.Breach("student_test", "id " + std::to_string(id),
                              "grade_day plus start_day of grade " + std::to_string(grade) + " is 0");
}

} // namespace

// The three groups read the same tables without relying on each other. A row can pass one and fail
// another, as when its bands fit but its weight list is too short.
void CheckShapes(const ConfManager& conf, CheckReport& report)
{
    CheckBandTables(conf, report);
    CheckParallelLists(conf, report);
    CheckBounds(conf, report);
}

} // namespace Velmora::Conf
