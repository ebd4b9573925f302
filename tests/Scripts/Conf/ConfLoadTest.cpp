/*
 * Checks how table files in JSON become the containers of a ConfManager, and what is left behind
 * when a load fails. Tests that expect success get a loaded manager from LoadMini, which takes the
 * mini fixture set with the named tables replaced by the JSON written in the test. Tests about
 * failure keep a DataSet alive in their own scope and call Init or InitTable themselves, so that
 * they can catch the ConfError and still look into the partly filled manager. Between them the
 * expectations fix the order of keys, the handling of duplicates, the sharing of records between
 * containers, the defaults and the error texts.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConfFixture.h"

using namespace Velmora::Conf;
using ConfTest::LoadMini;

namespace {

// Collects keys in the order the map iterates, so a comparison with a vector checks the order as
// well as the content.
template <typename Map>
std::vector<typename Map::value_type::first_type> Keys(const Map& map)
{
    // The element type is the pair's own first_type, so this works for maps whose pairs hold a
    // non-const key. The pairs of std::map have a const key, which a standard vector does not take
    // as its element.
    std::vector<typename Map::value_type::first_type> keys;
    for (const auto& [k, v] : map) keys.push_back(k);
    return keys;
}

} // namespace

// Asks only that each listed container has at least one row, so rows may be added to the mini set
// without touching this test. The cells checked at the end do depend on its content.
TEST(ConfLoad, MiniSetFillsEveryContainer)
{
    const auto conf = LoadMini();
    // Each name is paired with its size because the loop below has nothing else to tell which
    // container was empty.
    const std::vector<std::pair<const char*, std::size_t>> sizes = {
        {"PromptMsgs", conf->PromptMsgs.size()},
        {"PromptKeys", conf->PromptKeys.size()},
        {"PromptInfos", conf->PromptInfos.size()},
        {"TeacherInits", conf->TeacherInits.size()},
        {"HardwareInits", conf->HardwareInits.size()},
        {"TriggerFixeds", conf->TriggerFixeds.size()},
        {"TriggerPoints", conf->TriggerPoints.size()},
        {"EmployItems", conf->EmployItems.size()},
        {"EmployIntis", conf->EmployIntis.size()},
        {"EmployHeads", conf->EmployHeads.size()},
        {"EmploySelfs", conf->EmploySelfs.size()},
        {"EmployTrains", conf->EmployTrains.size()},
        {"ScoreRandoms", conf->ScoreRandoms.size()},
        {"EnrollSpends", conf->EnrollSpends.size()},
        {"EnrollRandoms", conf->EnrollRandoms.size()},
        {"EnrollCharges", conf->EnrollCharges.size()},
        {"EnrollTranss", conf->EnrollTranss.size()},
        {"SchoolAreas", conf->SchoolAreas.size()},
        {"SchoolParams", conf->SchoolParams.size()},
        {"SchoolLevels", conf->SchoolLevels.size()},
        {"SchoolPolicys", conf->SchoolPolicys.size()},
        {"SchoolPolicy2s", conf->SchoolPolicy2s.size()},
        {"SchoolCorpors", conf->SchoolCorpors.size()},
        {"SchoolSponsors", conf->SchoolSponsors.size()},
        {"SchoolQualts", conf->SchoolQualts.size()},
        {"SchoolMonths", conf->SchoolMonths.size()},
        {"SchoolReputes", conf->SchoolReputes.size()},
        {"SchoolActives", conf->SchoolActives.size()},
        {"SchoolMoneys", conf->SchoolMoneys.size()},
        {"SchoolLoans", conf->SchoolLoans.size()},
        {"TeacherLevels", conf->TeacherLevels.size()},
        {"TeachSubjects", conf->TeachSubjects.size()},
        {"PopupMsgs", conf->PopupMsgs.size()},
        {"HardwareKinds", conf->HardwareKinds.size()},
        {"StudentLevels", conf->StudentLevels.size()},
        {"StudentScores", conf->StudentScores.size()},
        {"StudentAdmits", conf->StudentAdmits.size()},
        {"StudentUnivs", conf->StudentUnivs.size()},
        {"StudentUniv2s", conf->StudentUniv2s.size()},
        {"StudentFirsts", conf->StudentFirsts.size()},
        {"StudentCtests", conf->StudentCtests.size()},
        {"StudentCcalcs", conf->StudentCcalcs.size()},
        {"StudentMedals", conf->StudentMedals.size()},
        {"StudentStorys", conf->StudentStorys.size()},
        {"StudentStory2s", conf->StudentStory2s.size()},
        {"StudentSkinfos", conf->StudentSkinfos.size()},
        {"StudentGrades", conf->StudentGrades.size()},
        {"StudentGrade2s", conf->StudentGrade2s.size()},
        {"StudentEmotns", conf->StudentEmotns.size()},
        {"StudentTests", conf->StudentTests.size()},
        {"GuideMsgs", conf->GuideMsgs.size()},
        {"PrestigeRadios", conf->PrestigeRadios.size()},
        {"PrestigeRadio2s", conf->PrestigeRadio2s.size()},
        {"ThingItems", conf->ThingItems.size()},
        {"ThingAppears", conf->ThingAppears.size()},
        {"ThingResults", conf->ThingResults.size()},
        {"ThingResult2s", conf->ThingResult2s.size()},
        {"HtestSpreads", conf->HtestSpreads.size()},
        {"TestBonuss", conf->TestBonuss.size()},
        {"HtestBonuss", conf->HtestBonuss.size()},
        {"OrganBonuss", conf->OrganBonuss.size()},
        {"StudentFeels", conf->StudentFeels.size()},
        {"TeacherFeels", conf->TeacherFeels.size()},
        {"OrganiseFeels", conf->OrganiseFeels.size()},
    };
    // Guards the list itself: dropping an entry by accident fails here instead of quietly testing
    // less. The list is kept by hand, so a new container needs an entry here and a higher count.
    ASSERT_EQ(sizes.size(), 64u);
    for (const auto& [name, size] : sizes) EXPECT_GT(size, 0u) << name;

    // A few cells through the whole path: float text, attached rows, absent optional texts.
    EXPECT_EQ(conf->SchoolLoans[1]->rate, 12.5f);
    EXPECT_EQ(conf->TeacherLevels.Get(2)->TeacherEffects.size(), 15u);
    // The outer GetEffect picks the row by subject, the inner one picks the value by effect type
    // within that row.
    EXPECT_EQ(conf->TeacherLevels.Get(2)->GetEffect(4)->GetEffect(EffectType::TeachTime4), 2.0f);
    EXPECT_EQ(conf->HardwareKinds.Get(1)->Levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(conf->EmployItems.Get(1)->trigger, "TrainEmploy");
    // Two absent texts with different results: prompt is an optional without a value, while
    // hold_desc compares equal to an empty string. Code reading them has to test them differently.
    EXPECT_FALSE(conf->SchoolPolicy2s.Get(1)->prompt.has_value());
    EXPECT_EQ(conf->SchoolActives.Get(1)->hold_desc, "");
    EXPECT_EQ(conf->SchoolParam("MoneyInit"), 500000);
}

// A repeated key replaces the record but keeps the place of its first row. List containers have no
// key to collide on, so they keep repeated rows.
TEST(ConfLoad, MapsKeepFirstPlaceAndLaterRecord)
{
    // The third school_level row gives its level as the text "2", which is read as the number 2
    // and so collides with the first row. The key unread_key in the second row shows that unknown
    // keys do not stop the load.
    const auto conf = LoadMini({
        {"school_level", R"([
            {"level": 2, "name": "old", "prestige_limit": 100, "fixed_sponsor": 0, "seek_money": 0, "public_cost": 0,
             "share_add": 0, "organ": "o", "loan_money": 0, "loan_repute": 0, "name_repute": 0,
             "student_level": [1], "choose_fee": [1], "charge_radio": [1]},
            {"level": 1, "name": "one", "prestige_limit": 0, "fixed_sponsor": 0, "seek_money": 0, "public_cost": 0,
             "share_add": 0, "organ": "o", "loan_money": 0, "loan_repute": 0, "name_repute": 0,
             "student_level": [1], "choose_fee": [1], "charge_radio": [1], "unread_key": "ignored"},
            {"level": "2", "name": "new", "prestige_limit": 100, "fixed_sponsor": 0, "seek_money": 0, "public_cost": 0,
             "share_add": 0, "organ": "o", "loan_money": 0, "loan_repute": 0, "name_repute": 0,
             "student_level": [1], "choose_fee": [1], "charge_radio": [1]}])"},
        {"prompt_key",
         R"([{"key": "MoneyLess", "value": "a"}, {"key": "Other", "value": "b"}, {"key": "MoneyLess", "value": "c"}])"},
        {"prompt_msg", R"([{"info": "x", "important": 0, "show": 1}, {"info": "x", "important": 0, "show": 1}])"},
        {"employ_train", R"([
            {"school_level": 1, "level": 1, "subject": 2, "min_count": 1, "max_count": 1},
            {"school_level": 2, "level": 1, "subject": 2, "min_count": 1, "max_count": 1},
            {"school_level": 1, "level": 3, "subject": 2, "min_count": 1, "max_count": 1}])"},
        {"enroll_spend", R"([
            {"school_level": 2, "spend": 10, "add_ratio": 0}, {"school_level": 1, "spend": 20, "add_ratio": 0},
            {"school_level": 2, "spend": 30, "add_ratio": 0}, {"school_level": 1, "spend": 40, "add_ratio": 0}])"},
    });
    // Rows arrive as 2, 1, "2": the last one finds key 2 already present, so the order stays 2, 1
    // and only the record changes from "old" to "new".
    EXPECT_EQ(Keys(conf->SchoolLevels), (std::vector<int>{2, 1}));
    EXPECT_EQ(conf->SchoolLevels.Get(2)->name, "new");
    EXPECT_EQ(Keys(conf->PromptKeys), (std::vector<std::string>{"MoneyLess", "Other"}));
    EXPECT_EQ(conf->PromptKey("MoneyLess"), "c");
    // Two identical rows both stay, since this container is a list.
    EXPECT_EQ(conf->PromptMsgs.size(), 2u);
    // The outer key is school_level, the inner one is subject. Rows one and three share the pair
    // (1, 2), so level 3 replaces level 1 there, and the outer order remains 1, 2.
    EXPECT_EQ(Keys(conf->EmployTrains), (std::vector<int>{1, 2}));
    EXPECT_EQ(conf->EmployTrains.Get(1).Get(2)->level, 3);
    // Here rows with the same school_level are gathered and not replaced: level 2 collects 10 and
    // 30, level 1 collects 20 and 40, each in file order. The size is asserted first because the
    // next lines index into the list.
    ASSERT_EQ(conf->EnrollSpends.Get(2).size(), 2u);
    EXPECT_EQ(conf->EnrollSpends.Get(2)[0]->spend, 10);
    EXPECT_EQ(conf->EnrollSpends.Get(2)[1]->spend, 30);
    EXPECT_EQ(conf->EnrollSpends.Get(1)[1]->spend, 40);
}

// Some tables fill two containers from the same rows. The comparisons between containers are on
// pointers, so they prove that both hold the same object and not just equal values.
TEST(ConfLoad, DoubleFilledTablesShareTheirRecords)
{
    const auto conf = LoadMini({
        {"student_univ", R"([
            {"level": 2, "id": 7, "name": "a", "weight": 1, "quality_limit": 0},
            {"level": 3, "id": 8, "name": "b", "weight": 1, "quality_limit": 0},
            {"level": 2, "id": 7, "name": "c", "weight": 1, "quality_limit": 0}])"},
        {"student_grade", R"([
            {"grade": 1, "name": "x", "press_point": 0, "start_day": 0, "total_day": 1},
            {"grade": 1, "name": "y", "press_point": 0, "start_day": 0, "total_day": 1}])"},
        {"school_policy", R"([
            {"kind": 1, "id": 5, "name": "k1", "use": "u", "unuse": "n", "show": 1, "cost": 0, "day": 0},
            {"kind": 2, "id": 5, "name": "k2", "use": "u", "unuse": "n", "show": 1, "cost": 0, "day": 0}])"},
        {"prestige_radio", R"([{"kind": 1, "name": "a", "radio": 1, "max": 1, "year_limit": 1},
                               {"kind": 1, "name": "b", "radio": 1, "max": 1, "year_limit": 1}])"},
        {"thing_result", R"([
            {"rid": 1, "id": 101, "handle": 1, "weight": 10, "add_flag": 0, "up_flag": 0, "effect_type": 1, "effect_value": 1},
            {"rid": 1, "id": 101, "handle": 1, "weight": 20, "add_flag": 0, "up_flag": 0, "effect_type": 1, "effect_value": 1},
            {"rid": 2, "id": 101, "handle": -1, "weight": 30, "add_flag": 0, "up_flag": 0, "effect_type": 1, "effect_value": 1}])"},
        {"student_story", R"([
            {"id": 1, "skill": 4, "name": "a", "skill_down": 0, "skill_up": 1, "qualt_limit": 0, "start_year": 1, "prestige": 0, "score": 0},
            {"id": 1, "skill": 4, "name": "b", "skill_down": 0, "skill_up": 1, "qualt_limit": 0, "start_year": 1, "prestige": 0, "score": 0}])"},
    });
    EXPECT_EQ(conf->StudentUnivs.Get(7)->name, "c");
    ASSERT_EQ(conf->StudentUniv2s.Get(2).size(), 2u);
    // Rows one and three both have id 7. The list for level 2 keeps both, the map by id keeps the
    // later one, so the map's record must be the second entry of the list.
    EXPECT_EQ(conf->StudentUniv2s.Get(2)[1], conf->StudentUnivs.Get(7));
    EXPECT_EQ(conf->StudentUniv2s.Get(3)[0], conf->StudentUnivs.Get(8));

    ASSERT_EQ(conf->StudentGrade2s.size(), 2u);
    // Both rows are grade 1: the list has two entries, and the map points at the last of them.
    EXPECT_EQ(conf->StudentGrades.Get(1), conf->StudentGrade2s[1]);

    // This map is keyed by id alone, so the two rows with id 5 collide and "k2" wins. The map by
    // kind and then id keeps both, which is why "k1" can still be reached under kind 1.
    EXPECT_EQ(conf->SchoolPolicy2s.Get(5)->name, "k2");
    EXPECT_EQ(conf->SchoolPolicys.Get(1).Get(5)->name, "k1");
    EXPECT_EQ(conf->SchoolPolicys.Get(2).Get(5), conf->SchoolPolicy2s.Get(5));

    EXPECT_EQ(conf->PrestigeRadios.size(), 2u);
    EXPECT_EQ(conf->PrestigeRadio2s.Get(1), conf->PrestigeRadios[1]);

    // The weights 10 and 20 share rid 1, so the map by rid ends with 20. The other container
    // groups by id and then handle and keeps both rows, with the shared record second.
    EXPECT_EQ(conf->ThingResults.Get(1)->weight, 20);
    const auto& right = conf->ThingResult2s.Get(101).Get(1);
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ(right[1], conf->ThingResults.Get(1));
    // A negative handle is an ordinary key: -1 has a group of its own, separate from 1, although
    // both rows have id 101.
    EXPECT_EQ(conf->ThingResult2s.Get(101).Get(-1)[0], conf->ThingResults.Get(2));

    EXPECT_EQ(conf->StudentStorys.Get(1)->name, "b");
    EXPECT_EQ(conf->StudentStory2s.Get(4).size(), 2u);
}

// Rows of hardware_level and teacher_effect are stored inside records of another table,
// hardware_kind and teacher_level. Only the attached tables are replaced here, so the owning
// records come from the mini set.
TEST(ConfLoad, AttachedTables)
{
    const auto conf = LoadMini({
        {"hardware_level", R"([
            {"kind": 2, "level": 1, "name": "a", "next_level": 1, "build_cost": 1, "keep_cost": 1, "upgrade_cost": 1,
             "uptop_cost": 0, "renew_cost": 1, "destroy_add": 1, "loan_value": 0, "build_day": 1, "upgrade_day": 1,
             "renew_day": 1, "keep_year": 1, "prestige": 1, "score": 1},
            {"kind": 2, "level": 2, "name": "b", "next_level": 0, "build_cost": 1, "keep_cost": 1, "upgrade_cost": 1,
             "uptop_cost": 0, "renew_cost": 1, "destroy_add": 1, "loan_value": 0, "build_day": 1, "upgrade_day": 1,
             "renew_day": 1, "keep_year": 1, "prestige": 1, "score": 1},
            {"kind": 2, "level": 1, "name": "c", "next_level": 1, "build_cost": 1, "keep_cost": 1, "upgrade_cost": 1,
             "uptop_cost": 0, "renew_cost": 1, "destroy_add": 1, "loan_value": 0, "build_day": 1, "upgrade_day": 1,
             "renew_day": 1, "keep_year": 1, "prestige": 1, "score": 1}])"},
        {"teacher_effect", R"([{"level": 1, "subject": 3, "effect_key1": 103, "effect_num1": 1},
                               {"level": 1, "subject": 3, "effect_key1": 103, "effect_num1": 2}])"},
    });
    const HardwareKind& kind = *conf->HardwareKinds.Get(2);
    // Levels takes one entry per row, repeats included, while HardwareLevels is keyed by level.
    // Rows 1, 2, 1 therefore give three entries in the first and two keys in the second, with "c"
    // replacing "a" under key 1.
    EXPECT_EQ(kind.Levels, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(Keys(kind.HardwareLevels), (std::vector<int>{1, 2}));
    EXPECT_EQ(kind.GetLevel(1)->name, "c");
    // GetLevel answers a missing level with null, unlike Get on the container, which throws a
    // ConfError. Callers of GetLevel and of the teacher's GetEffect have to check the result.
    EXPECT_EQ(kind.GetLevel(3), nullptr);
    // A kind without rows keeps empty collections.
    EXPECT_TRUE(conf->HardwareKinds.Get(1)->Levels.empty());
    EXPECT_TRUE(conf->HardwareKinds.Get(1)->HardwareLevels.empty());

    const TeacherLevel& level = *conf->TeacherLevels.Get(1);
    // Both rows are for subject 3. The later one replaces the earlier, so the effect is 2 and not
    // the sum 3.
    EXPECT_EQ(level.GetEffect(3)->GetEffect(103), 2.0f);
    EXPECT_EQ(level.GetEffect(4), nullptr);
    EXPECT_TRUE(conf->TeacherLevels.Get(2)->TeacherEffects.empty());
}

// Each replaced row leaves out some optional keys. The load must succeed, and each missing key
// must show up as its default and not as an error.
TEST(ConfLoad, OptionalKeysTakeTheirDefaults)
{
    const auto conf = LoadMini({
        {"employ_item", R"([{"id": 1, "name": "n", "use": "u", "unuse": "x", "limit": 1, "cost": 1, "day": 1,
                             "mincd": 1, "maxcd": 2}])"},
        {"popup_msg", R"([{"key": "LevelUp", "title": "t", "content": "c"}])"},
        {"school_month", R"([{"month": 1, "study_day": 0, "grade1": 5, "grade3": "7"}])"},
        {"student_medal", "[]"},
    });
    EXPECT_FALSE(conf->EmployItems.Get(1)->trigger.has_value());
    EXPECT_FALSE(conf->EmployItems.Get(1)->prompt.has_value());
    const PopupMsg& popup = *conf->PopupMsgs.Get("LevelUp");
    // The joined text is empty only when all six parts are, so one check covers them.
    EXPECT_EQ(popup.left + popup.middle + popup.right + popup.sound + popup.spare1 + popup.spare2, "");
    // The row has no grade2, yet key 2 exists with the value 0, so code may look up grades 1 to 3
    // without testing for them. The text "7" for grade3 is read as a number.
    EXPECT_EQ(Keys(conf->SchoolMonths.Get(1)->grade_days), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(conf->SchoolMonths.Get(1)->grade_days.Get(2), 0);
    EXPECT_EQ(conf->SchoolMonths.Get(1)->grade_days.Get(3), 7);
    // An empty table loads empty and the load goes on.
    EXPECT_TRUE(conf->StudentMedals.empty());
    EXPECT_FALSE(conf->OrganiseFeels.empty());
}

// Each case breaks one table and expects a ConfError that says where. Rows count from 0. Row -1
// means that the table failed as a whole, and an empty key means that no single key was to blame.
TEST(ConfLoad, FailureNamesResourceRowAndKey)
{
    // The cases run from broken files to broken cells and then to rules between cells. Parallel
    // lists of unequal length are reported too: lengths 3, 2 and 4 name student_level, and lengths
    // 1 and 2 name admits. A row whose owner does not exist, such as a teacher_effect for level 9,
    // names the key that should have found it.
    struct Case {
        const char* table;
        std::string text; // empty: the resource is removed
        int row;
        const char* key;
    } cases[] = {
        {"school_param", "", -1, ""},
        // Refused whole as it is read: reading the value would walk its nesting deeper than the
        // stack holds.
        {"school_param", R"([{"key": "A", "value": )" + std::string(100000, '[') + std::string(100000, ']') + "}]", -1,
         ""},
        {"school_param", R"([{"key": "A", "value": 1},)", -1, ""},
        {"school_param", R"({"key": "A", "value": 1})", -1, ""},
        {"school_param", R"([{"key": "A", "value": 1}, [1]])", 1, ""},
        {"school_param", R"([{"key": "A", "value": 1}, {"key": "B", "value": 1.5}])", 1, "value"},
        {"school_param", R"([{"key": null, "value": 1}])", 0, "key"},
        {"popup_msg", R"([{"key": "LevelUp", "title": "t"}])", 0, "content"},
        {"school_month", R"([{"month": 1, "study_day": 0, "grade2": null}])", 0, "grade2"},
        {"school_level", R"([{"level": 1, "name": "n", "prestige_limit": 0, "fixed_sponsor": 0, "seek_money": 0,
            "public_cost": 0, "share_add": 0, "organ": "o", "loan_money": 0, "loan_repute": 0, "name_repute": 0,
            "student_level": [1, 2, 3], "choose_fee": [10, 20], "charge_radio": [50, 60, 70, 80]}])",
         0, "student_level"},
        {"organ_bonus", R"([{"level": 1, "money": 1, "admits": [1], "moneys": [1, 2]}])", 0, "admits"},
        {"employ_inti", R"([{"school_level": 1, "weight": [1], "level": [1], "cost": 5, "fee": [1]}])", 0, "cost"},
        {"employ_head", R"([{"school_level": 1, "weight": [1], "level": [1], "cost": [1]}])", 0, "fee"},
        {"enroll_random", R"([{"id": 1, "down_ratio": 0, "up_ratio": 1, "level": [1]}])", 0, "weight"},
        {"student_ctest", R"([{"id": 1, "skill": 1, "name": "n", "vice": "v", "start_year": 1, "times_year": 0,
            "begin_month": 1, "begin_day": 1, "end_month": 1, "end_day": 2, "year_flag": 0, "prestige": 0, "score": 0}])",
         0, "grades"},
        {"thing_item", R"([{"id": 101, "name": "n", "desc": "d", "limit_type": 1, "level_limit": 1, "teach_flag": 0,
            "use_money": 0, "have_flag": 0, "count": 1, "skill": 0, "hkind": 0}])",
         0, "levels"},
        {"teacher_effect", R"([{"level": 1, "subject": 1}, {"level": 9, "subject": 1}])", 1, "level"},
        {"hardware_level", R"([{"kind": 5, "level": 1, "name": "a", "next_level": 0, "build_cost": 1, "keep_cost": 1,
            "upgrade_cost": 1, "uptop_cost": 0, "renew_cost": 1, "destroy_add": 1, "loan_value": 0, "build_day": 1,
            "upgrade_day": 1, "renew_day": 1, "keep_year": 1, "prestige": 1, "score": 1}])",
         0, "kind"},
    };
    // A case that loads by mistake only records a failure, so the remaining cases still run.
    for (const auto& c : cases) {
        // The set is built before Init and lives until the end of the pass, so each case reads its
        // own broken table and leaves nothing for the next one.
        const ConfTest::DataSet set(ConfTest::Tables{{c.table, c.text}});
        ConfManager conf;
        try {
            conf.Init();
            ADD_FAILURE() << c.table << " " << c.text << ": loaded";
        } catch (const ConfError& e) {
            // Errors name the resource by folder and table, without a file extension.
            const std::string resource = std::string("Config/") + c.table;
            EXPECT_EQ(e.resource(), resource) << e.what();
            EXPECT_EQ(e.row(), c.row) << e.what();
            EXPECT_EQ(e.key(), c.key) << e.what();
            // The accessors are not enough: whoever reads only the message must find the resource
            // in it, and the key too when there is one.
            EXPECT_NE(std::string(e.what()).find(resource), std::string::npos) << e.what();
            // Searching for an empty string always succeeds, so the check would prove nothing for
            // cases without a key.
            if (*c.key) {
                EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
            }
        }
    }
}

// Init does not roll back. Tables read before the failing one stay, the failing one keeps its rows
// up to the bad one, and later tables are never reached.
TEST(ConfLoad, FailureKeepsEarlierTablesAndTheRowsBeforeIt)
{
    // The second row fails on up, because "x" is not a number, after the first row has already
    // been stored.
    const ConfTest::DataSet set(
        ConfTest::Tables{{"student_score", R"([{"id": 1, "down": 0, "up": 9}, {"id": 2, "down": 10, "up": "x"}])"}});
    ConfManager conf;
    EXPECT_THROW(conf.Init(), ConfError);
    EXPECT_FALSE(conf.StudentLevels.empty());
    // The attached rows are present too, so hardware_level is loaded before student_score. Moving
    // tables in the load order can break this check and the emptiness checks below.
    EXPECT_FALSE(conf.HardwareKinds.Get(1)->Levels.empty());
    ASSERT_EQ(conf.StudentScores.size(), 1u);
    EXPECT_EQ(conf.StudentScores[0]->up, 9);
    EXPECT_TRUE(conf.StudentAdmits.empty());
    EXPECT_TRUE(conf.SchoolParams.empty());
    EXPECT_TRUE(conf.OrganiseFeels.empty());
}

// Tables read on a worker: the next Init takes them, and their error, as loading them itself
// would have; the Init after it loads on its own.
TEST(ConfLoad, PreloadedTablesAndTheirErrorGoToTheNextInitOnly)
{
    // Holds the message of a plain load, which the preloaded one must reproduce exactly.
    std::string expected;
    {
        // The broken set is confined to this block, so that the load at the end of the test sees
        // the intact mini set.
        const ConfTest::DataSet set(ConfTest::Tables{
            {"student_score", R"([{"id": 1, "down": 0, "up": 9}, {"id": 2, "down": 10, "up": "x"}])"}});
        try {
            ConfManager().Init();
        } catch (const ConfError& e) {
            expected = e.what();
        }
        // If the plain load had succeeded, the text would still be empty and the comparison below
        // would have nothing real to compare with.
        ASSERT_FALSE(expected.empty());
        // Preload is static and belongs to no manager, so whichever manager calls Init next
        // receives its result. The broken set must still be in place here.
        ConfManager::Preload();
        ConfManager conf;
        try {
            conf.Init();
            ADD_FAILURE() << "loaded";
        } catch (const ConfError& e) {
            // The left side is a C string and the right side a std::string, so this compares the
            // text and not addresses.
            EXPECT_EQ(e.what(), expected);
        }
        // The error must not cost the rows read before it: the preloaded path leaves the same
        // partial content as a direct Init.
        EXPECT_FALSE(conf.HardwareKinds.Get(1)->Levels.empty());
        ASSERT_EQ(conf.StudentScores.size(), 1u);
        EXPECT_EQ(conf.StudentScores[0]->up, 9);
        EXPECT_TRUE(conf.StudentAdmits.empty());
    }
    // Had the preloaded tables or their error been kept for a second use, this load would throw or
    // come up short.
    EXPECT_EQ(LoadMini()->SchoolParams.size(), 26u);
}

// The message must lead straight to the missing entry: it gives the path of the container, with
// outer keys in brackets, then the key.
TEST(ConfLoad, LookupOfAMissingKeyNamesContainerAndKey)
{
    const auto conf = LoadMini();
    struct Case {
        // The lookup is wrapped in a function so that it runs inside the try block below and not
        // while the array is being built.
        std::function<void()> lookup;
        const char* container;
        // Written as the message shows it: text keys in quotes, numbers bare.
        const char* key;
    } cases[] = {
        {[&] { conf->SchoolParam("NoSuchParam"); }, "SchoolParams", "\"NoSuchParam\""},
        {[&] { conf->PromptKey("Nope"); }, "PromptKeys", "\"Nope\""},
        {[&] { conf->PopupMsgs.Get("Nope"); }, "PopupMsgs", "\"Nope\""},
        {[&] { conf->EmployTrains.Get(1).Get(99); }, "EmployTrains[1]", "99"},
        {[&] { conf->SchoolLevels.Get(1)->choose_fees.Get(9); }, "SchoolLevels[1].choose_fees", "9"},
        {[&] { conf->HardwareKinds.Get(1)->HardwareLevels.Get(7); }, "HardwareKinds[1].HardwareLevels", "7"},
        {[&] { conf->RandomTeacherAge(42); }, "TeacherLevels", "42"},
        {[&] { conf->CalcEnrollCount(9, 0, 0, 0); }, "EnrollCharges", "9"},
    };
    // The last two cases go through helper methods and not through a container, and the error
    // names the container in which the helper searched. The whole text is compared, for example
    // "EmployTrains[1] has no key 99".
    for (const auto& c : cases) {
        try {
            c.lookup();
            ADD_FAILURE() << c.container << " " << c.key << ": found";
        } catch (const ConfError& e) {
            EXPECT_EQ(std::string(e.what()), std::string(c.container) + " has no key " + c.key);
        }
    }
}

// The instance is shared by the whole process, so the test resets it first, in case an earlier
// test filled it, and again at the end to leave it empty for the next.
TEST(ConfLoad, InstanceStartsEmptyAndResetGivesAFreshOne)
{
    ConfManager::Reset();
    ConfManager& first = ConfManager::Instance();
    EXPECT_TRUE(first.SchoolParams.empty());
    EXPECT_EQ(&ConfManager::Instance(), &first);
    {
        // The set is needed only while Init reads. The rows are checked after it is gone, so the
        // manager must own what it loaded.
        const ConfTest::DataSet set;
        first.Init();
    }
    EXPECT_EQ(ConfManager::Instance().SchoolParams.size(), 26u);
    ConfManager::Reset();
    // Instance is called again here because first refers to the instance that Reset has replaced.
    EXPECT_TRUE(ConfManager::Instance().SchoolParams.empty());
    ConfManager::Reset();
}

// One table by its name, alone, as the table fuzz target loads it: every name reads its own
// resource, the other tables stay empty, and a table that attaches to an earlier one needs it.
TEST(ConfLoad, OneTableLoadsAloneByItsName)
{
    // The table names come from the fixture files themselves, so a table added to the mini set is
    // covered without a change here.
    for (const auto& entry : std::filesystem::directory_iterator(ConfTest::FixtureSet("mini") / "Config")) {
        const std::string table = entry.path().stem().string();
        // Only this table is unreadable. An error that names it therefore proves that InitTable
        // went to the right resource and did not stumble over another.
        const ConfTest::DataSet set(ConfTest::Tables{{table, "not json"}});
        try {
            ConfManager().InitTable(table);
            ADD_FAILURE() << table << ": loaded";
        } catch (const ConfError& e) {
            EXPECT_EQ(e.resource(), "Config/" + table);
        }
    }
    const ConfTest::DataSet set;
    ConfManager conf;
    conf.InitTable("student_score");
    EXPECT_FALSE(conf.StudentScores.empty());
    EXPECT_TRUE(conf.StudentLevels.empty());
    // hardware_level attaches its rows to kinds, and this manager has none yet. The same call
    // succeeds two lines later, once hardware_kind is loaded, so the failed attempt does not spoil
    // the manager.
    EXPECT_THROW(conf.InitTable("hardware_level"), ConfError);
    conf.InitTable("hardware_kind");
    conf.InitTable("hardware_level");
    EXPECT_FALSE(conf.HardwareKinds.Get(1)->Levels.empty());
    // An unknown name raises an error and is not silently ignored.
    EXPECT_THROW(conf.InitTable("no_such_table"), ConfError);
}
