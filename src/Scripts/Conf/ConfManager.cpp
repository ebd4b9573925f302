/*
 * Fills the registry by running one load step per table from a single ordered list, either on the
 * calling thread or on a worker whose finished registry is moved in later. Each step hands the
 * loader a callback that turns a row into a record and stores it by list position, by one key or
 * by two nested keys. Most steps stand alone, but the effect and level rows are hung on records
 * that an earlier step made, so the order of the list matters. Errors pass out as exceptions and
 * leave behind what was already stored.
 */
#include "Scripts/Conf/ConfManager.h"

#include <exception>
#include <future>
#include <string>
#include <utility>

#include "Scripts/Conf/TableLoader.h"

namespace Velmora::Conf {
namespace {

template <typename T>
std::shared_ptr<T> Make(const Base::Table& row)
{
    // The object is created non-const and becomes const only through the Ref it is stored in.
    // Parent's cast relies on this: writing through the cast pointer to an object created const
    // would be undefined behaviour.
    return std::make_shared<T>(row);
}

// The record under key of a parent table, for the two tables that attach to an earlier one. The
// record was made mutable and is only shared as const, so changing it here is sound.
template <typename T>
std::shared_ptr<T> Parent(const ConfMap<int, Ref<T>>& map, int key, const char* keyName)
{
    const Ref<T>* parent = map.find(key);
    // Only the key column and the reason are known here, which is why the two-argument error is
    // used. An effect row with level 9 and no such teacher level gives: key "level": TeacherLevels
    // has no key 9.
    if (!parent) throw ConfError(keyName, map.Name() + " has no key " + std::to_string(key));
    return std::const_pointer_cast<T>(*parent);
}

// A list table: every row appended in file order.
template <typename T>
void LoadList(const std::string& resource, RecordList<T>& list)
{
    LoadTable(resource, [&list](const Base::Table& row) { list.push_back(Make<T>(row)); });
}

// A map table: a later row with the same key replaces the record in the first row's place.
template <typename T, typename K>
void LoadMap(const std::string& resource, ConfMap<K, Ref<T>>& map, K T::*key)
{
    LoadTable(resource, [&map, key](const Base::Table& row) {
        auto r = Make<T>(row);
        // The key is copied out before r is given away, because the arguments of one call have no
        // fixed evaluation order and the record could already be moved from when its key is read.
        const K k = (*r).*key;
        map.set(k, std::move(r));
    });
}

// A map of lists: each key's list in file order.
template <typename T>
void LoadMapList(const std::string& resource, ConfMap<int, RecordList<T>>& map, int T::*key)
{
    LoadTable(resource, [&map, key](const Base::Table& row) {
        auto r = Make<T>(row);
        const int k = (*r).*key;
        // A repeated key adds to its list here, where LoadMap would replace the record. Loading
        // the same table twice into one registry therefore doubles the lists.
        map[k].push_back(std::move(r));
    });
}

// A map of maps: the inner map created with the outer key's first row.
template <typename T>
void LoadMapMap(const std::string& resource, ConfMap<int, ConfMap<int, Ref<T>>>& map, int T::*outer, int T::*inner)
{
    LoadTable(resource, [&map, outer, inner](const Base::Table& row) {
        auto r = Make<T>(row);
        const int o = (*r).*outer;
        const int i = (*r).*inner;
        // Only a repeat of both keys meets an existing record: rows (1, 2) and (1, 3) share the
        // inner map of 1 and stay apart in it.
        map.Inner(o).set(i, std::move(r));
    });
}

// What Preload's worker loaded, and how the loading ended.
struct Preloaded {
    // Set even when loading failed; it then holds the tables stored before the failure.
    std::unique_ptr<ConfManager> conf;
    // Null when every step finished; otherwise the exception that stopped the worker, kept for
    // Init to raise on its own thread.
    std::exception_ptr error;
};

// The one place where Preload leaves its result and Init collects it. The future starts out
// without a state, so valid() is false until Preload assigns one, and false again once get() has
// taken the result.
std::future<Preloaded>& PreloadSlot()
{
    static std::future<Preloaded> slot;
    return slot;
}

} // namespace

std::unique_ptr<ConfManager> ConfManager::_instance;

// Creation on first use takes no lock. Preload's worker does not go through here but fills an
// object of its own.
ConfManager& ConfManager::Instance()
{
    if (!_instance) _instance = std::make_unique<ConfManager>();
    return *_instance;
}

// Destroys the registry object, so references obtained from Instance() and references to its
// containers dangle afterwards. The preload slot is left alone: a result still waiting there is
// taken by the next Init, even one called on a fresh registry.
void ConfManager::Reset() { _instance.reset(); }

// Returns at once on the first call. Calling it again before Init replaces the future in the slot,
// and giving up a future made by std::async waits for its worker to end, so the second call can
// block; the earlier result is lost.
void ConfManager::Preload()
{
    // The launch policy is given explicitly because the default one may defer the work until
    // get(), which would put the whole load back on the thread that calls Init.
    PreloadSlot() = std::async(std::launch::async, [] {
        // The worker fills a registry of its own, so none of its writes touch the containers that
        // other threads reach through Instance().
        Preloaded loaded{std::make_unique<ConfManager>(), nullptr};
        try {
            loaded.conf->Load();
        } catch (...) {
            // The exception is caught and carried as data. If it escaped into the future, get()
            // would throw it and the tables loaded so far would be lost with the local object.
            loaded.error = std::current_exception();
        }
        return loaded;
    });
}

// Collects a preloaded result if there is one, waiting for the worker when it is still running;
// otherwise loads here. The result is usable once: get() empties the slot, so a further call goes
// on to Load and appends to the lists already present.
void ConfManager::Init()
{
    if (auto& slot = PreloadSlot(); slot.valid()) {
        Preloaded loaded = slot.get();
        *this = std::move(*loaded.conf);
        // Raised only after the move, so that a failed preload leaves this registry in the same
        // state as a failed direct load: earlier tables present, later ones empty.
        if (loaded.error) std::rethrow_exception(loaded.error);
        return;
    }
    Load();
}

// The single source for both the full load and the load by name, so a new table needs its entry
// here besides its Init method. The array is static, which keeps the returned span valid after the
// call.
std::span<const ConfManager::Step> ConfManager::Steps()
{
    // Two orderings must hold: teacher_level before teacher_effect, and hardware_kind before
    // hardware_level. In each pair the later step looks up its parent record in the map the
    // earlier one filled, and raises an error if it is not there.
    static constexpr Step steps[] = {
        {"prompt_msg", &ConfManager::InitPromptMsg},         {"prompt_key", &ConfManager::InitPromptKey},
        {"prompt_info", &ConfManager::InitPromptInfo},       {"teacher_init", &ConfManager::InitTeacherInit},
        {"hardware_init", &ConfManager::InitHardwareInit},   {"teacher_level", &ConfManager::InitTeacherLevel},
        {"teach_subject", &ConfManager::InitTeachSubject},   {"teacher_effect", &ConfManager::InitTeacherEffect},
        {"popup_msg", &ConfManager::InitPopupMsg},           {"hardware_kind", &ConfManager::InitHardwareKind},
        {"hardware_level", &ConfManager::InitHardwareLevel}, {"student_level", &ConfManager::InitStudentLevel},
        {"student_score", &ConfManager::InitStudentScore},   {"student_admit", &ConfManager::InitStudentAdmit},
        {"student_univ", &ConfManager::InitStudentUniv},     {"student_first", &ConfManager::InitStudentFirst},
        {"student_ctest", &ConfManager::InitStudentCtest},   {"student_ccalc", &ConfManager::InitStudentCcalc},
        {"student_medal", &ConfManager::InitStudentMedal},   {"student_story", &ConfManager::InitStudentStory},
        {"student_skinfo", &ConfManager::InitStudentSkinfo}, {"student_grade", &ConfManager::InitStudentGrade},
        {"student_emotn", &ConfManager::InitStudentEmotn},   {"student_test", &ConfManager::InitStudentTest},
        {"employ_item", &ConfManager::InitEmployItem},       {"employ_inti", &ConfManager::InitEmployInti},
        {"employ_head", &ConfManager::InitEmployHead},       {"employ_self", &ConfManager::InitEmploySelf},
        {"employ_train", &ConfManager::InitEmployTrain},     {"score_random", &ConfManager::InitScoreRandom},
        {"enroll_spend", &ConfManager::InitEnrollSpend},     {"enroll_random", &ConfManager::InitEnrollRandom},
        {"enroll_charge", &ConfManager::InitEnrollCharge},   {"enroll_trans", &ConfManager::InitEnrollTrans},
        {"school_area", &ConfManager::InitSchoolArea},       {"school_param", &ConfManager::InitSchoolParam},
        {"school_level", &ConfManager::InitSchoolLevel},     {"school_policy", &ConfManager::InitSchoolPolicy},
        {"school_corpor", &ConfManager::InitSchoolCorpor},   {"school_sponsor", &ConfManager::InitSchoolSponsor},
        {"school_qualt", &ConfManager::InitSchoolQualt},     {"school_month", &ConfManager::InitSchoolMonth},
        {"school_repute", &ConfManager::InitSchoolRepute},   {"school_active", &ConfManager::InitSchoolActive},
        {"school_money", &ConfManager::InitSchoolMoney},     {"school_loan", &ConfManager::InitSchoolLoan},
        {"trigger_fixed", &ConfManager::InitTriggerFixed},   {"trigger_point", &ConfManager::InitTriggerPoint},
        {"guide_msg", &ConfManager::InitGuideMsg},           {"prestige_radio", &ConfManager::InitPrestigeRadio},
        {"thing_item", &ConfManager::InitThingItem},         {"thing_appear", &ConfManager::InitThingAppear},
        {"thing_result", &ConfManager::InitThingResult},     {"htest_spread", &ConfManager::InitHtestSpread},
        {"test_bonus", &ConfManager::InitTestBonus},         {"htest_bonus", &ConfManager::InitHtestBonus},
        {"organ_bonus", &ConfManager::InitOrganBonus},       {"student_feel", &ConfManager::InitStudentFeel},
        {"teacher_feel", &ConfManager::InitTeacherFeel},     {"organise_feel", &ConfManager::InitOrganiseFeel},
    };
    return steps;
}

void ConfManager::Load()
{
    // An exception from a step leaves the loop at once, so no later step runs and nothing already
    // stored is undone.
    for (const Step& step : Steps()) (this->*step.load)();
}

// Matches the bare table name exactly, without the "Config/" prefix. It works on this registry
// directly and does not look at the preload slot, so a later Init that finds a preloaded result
// replaces what was loaded here.
void ConfManager::InitTable(std::string_view table)
{
    for (const Step& step : Steps())
        if (step.table == table) return (this->*step.load)();
    throw ConfError("no configuration table \"" + std::string(table) + "\"");
}

void ConfManager::InitPromptMsg() { LoadList("Config/prompt_msg", PromptMsgs); }
void ConfManager::InitPromptInfo() { LoadMap("Config/prompt_info", PromptInfos, &PromptInfo::key); }
void ConfManager::InitTeacherInit() { LoadList("Config/teacher_init", TeacherInits); }
void ConfManager::InitHardwareInit() { LoadList("Config/hardware_init", HardwareInits); }
// Loading this table again puts new records in place of the old ones, so teacher_effect would have
// to be loaded after it once more.
void ConfManager::InitTeacherLevel() { LoadMap("Config/teacher_level", TeacherLevels, &TeacherLevel::level); }
void ConfManager::InitTeachSubject() { LoadMap("Config/teach_subject", TeachSubjects, &TeachSubject::id); }
void ConfManager::InitPopupMsg() { LoadMap("Config/popup_msg", PopupMsgs, &PopupMsg::key); }
void ConfManager::InitHardwareKind() { LoadMap("Config/hardware_kind", HardwareKinds, &HardwareKind::kind); }
void ConfManager::InitStudentLevel() { LoadMap("Config/student_level", StudentLevels, &StudentLevel::level); }
void ConfManager::InitStudentScore() { LoadList("Config/student_score", StudentScores); }
void ConfManager::InitStudentAdmit() { LoadList("Config/student_admit", StudentAdmits); }
void ConfManager::InitStudentFirst() { LoadList("Config/student_first", StudentFirsts); }
void ConfManager::InitStudentCtest() { LoadMap("Config/student_ctest", StudentCtests, &StudentCtest::id); }
void ConfManager::InitStudentCcalc()
{
    LoadMapMap("Config/student_ccalc", StudentCcalcs, &StudentCcalc::id, &StudentCcalc::grade);
}
void ConfManager::InitStudentMedal() { LoadMap("Config/student_medal", StudentMedals, &StudentMedal::id); }
void ConfManager::InitStudentSkinfo() { LoadMap("Config/student_skinfo", StudentSkinfos, &StudentSkinfo::id); }
void ConfManager::InitStudentEmotn() { LoadMapList("Config/student_emotn", StudentEmotns, &StudentEmotn::grade); }
void ConfManager::InitStudentTest() { LoadMap("Config/student_test", StudentTests, &StudentTest::id); }
void ConfManager::InitEmployItem() { LoadMap("Config/employ_item", EmployItems, &EmployItem::id); }
void ConfManager::InitEmployInti() { LoadList("Config/employ_inti", EmployIntis); }
void ConfManager::InitEmployHead() { LoadList("Config/employ_head", EmployHeads); }
void ConfManager::InitEmploySelf() { LoadList("Config/employ_self", EmploySelfs); }
void ConfManager::InitEmployTrain()
{
    LoadMapMap("Config/employ_train", EmployTrains, &EmployTrain::school_level, &EmployTrain::subject);
}
void ConfManager::InitScoreRandom() { LoadMapList("Config/score_random", ScoreRandoms, &ScoreRandom::level); }
// ChoiceRow expects the rows of each school level to ascend by spend; the charge table below has
// the same need for its charge column. CalcEnrollCount reads both under the same level, so a level
// has to appear in both tables.
void ConfManager::InitEnrollSpend() { LoadMapList("Config/enroll_spend", EnrollSpends, &EnrollSpend::school_level); }
void ConfManager::InitEnrollRandom() { LoadMapList("Config/enroll_random", EnrollRandoms, &EnrollRandom::id); }
void ConfManager::InitEnrollCharge()
{
    LoadMapList("Config/enroll_charge", EnrollCharges, &EnrollCharge::school_level);
}
void ConfManager::InitEnrollTrans() { LoadMap("Config/enroll_trans", EnrollTranss, &EnrollTrans::type); }
void ConfManager::InitSchoolLevel() { LoadMap("Config/school_level", SchoolLevels, &SchoolLevel::level); }
void ConfManager::InitSchoolCorpor() { LoadMap("Config/school_corpor", SchoolCorpors, &SchoolCorpor::id); }
void ConfManager::InitSchoolSponsor()
{
    LoadMapMap("Config/school_sponsor", SchoolSponsors, &SchoolSponsor::school_level, &SchoolSponsor::level);
}
void ConfManager::InitSchoolQualt() { LoadList("Config/school_qualt", SchoolQualts); }
void ConfManager::InitSchoolMonth() { LoadMap("Config/school_month", SchoolMonths, &SchoolMonth::month); }
// File order matters when bands overlap: GetSchoolRepute takes the last band that holds the value,
// while CalcEnrollCount takes the first.
void ConfManager::InitSchoolRepute() { LoadList("Config/school_repute", SchoolReputes); }
void ConfManager::InitSchoolActive() { LoadMap("Config/school_active", SchoolActives, &SchoolActive::id); }
void ConfManager::InitSchoolMoney()
{
    LoadMapMap("Config/school_money", SchoolMoneys, &SchoolMoney::level, &SchoolMoney::type);
}
void ConfManager::InitSchoolLoan() { LoadList("Config/school_loan", SchoolLoans); }
void ConfManager::InitTriggerFixed() { LoadList("Config/trigger_fixed", TriggerFixeds); }
void ConfManager::InitTriggerPoint() { LoadList("Config/trigger_point", TriggerPoints); }
void ConfManager::InitGuideMsg() { LoadMap("Config/guide_msg", GuideMsgs, &GuideMsg::step); }
void ConfManager::InitThingItem() { LoadMap("Config/thing_item", ThingItems, &ThingItem::id); }
void ConfManager::InitThingAppear() { LoadMapList("Config/thing_appear", ThingAppears, &ThingAppear::id); }
void ConfManager::InitHtestSpread() { LoadMap("Config/htest_spread", HtestSpreads, &HtestSpread::level); }
void ConfManager::InitTestBonus() { LoadMap("Config/test_bonus", TestBonuss, &TestBonus::level); }
void ConfManager::InitHtestBonus() { LoadMap("Config/htest_bonus", HtestBonuss, &HtestBonus::level); }
void ConfManager::InitOrganBonus() { LoadMap("Config/organ_bonus", OrganBonuss, &OrganBonus::level); }
// This list and the two after it are searched by LastBand, so where two ranges overlap the row
// further down the file wins.
void ConfManager::InitStudentFeel() { LoadList("Config/student_feel", StudentFeels); }
void ConfManager::InitTeacherFeel() { LoadList("Config/teacher_feel", TeacherFeels); }
void ConfManager::InitOrganiseFeel() { LoadList("Config/organise_feel", OrganiseFeels); }

// The three key-value tables have no record class.

void ConfManager::InitPromptKey()
{
    LoadTable("Config/prompt_key", [this](const Base::Table& row) {
        std::string key = Cells::Text(row, "key");
        // The value is read before set is entered, so a row whose value cell raises an error
        // stores nothing.
        PromptKeys.set(key, Cells::Text(row, "value"));
    });
}

void ConfManager::InitSchoolArea()
{
    LoadTable("Config/school_area", [this](const Base::Table& row) {
        const int area = Cells::Int(row, "area");
        SchoolAreas.set(area, Cells::Int(row, "cost"));
    });
}

void ConfManager::InitSchoolParam()
{
    LoadTable("Config/school_param", [this](const Base::Table& row) {
        std::string key = Cells::Text(row, "key");
        // EnrollMin must be among these keys: CalcEnrollCount asks for it on every call that gets
        // as far as its minimum, and SchoolParam raises an error for a missing key.
        SchoolParams.set(key, Cells::Int(row, "value"));
    });
}

// The two tables that attach to a record of an earlier table.

void ConfManager::InitTeacherEffect()
{
    LoadTable("Config/teacher_effect", [this](const Base::Table& row) {
        auto r = Make<TeacherEffect>(row);
        // The parent is looked up while r still owns the record, since its level is needed for
        // that; only then is r handed over. If the lookup throws, the new record is simply
        // released.
        auto level = Parent(TeacherLevels, r->level, "level");
        level->AddEffect(std::move(r));
    });
}

void ConfManager::InitHardwareLevel()
{
    LoadTable("Config/hardware_level", [this](const Base::Table& row) {
        auto r = Make<HardwareLevel>(row);
        // As with the teacher effects, the kind is read from r before the move below, and the
        // parent changed here is the very object that HardwareKinds holds.
        auto kind = Parent(HardwareKinds, r->kind, "kind");
        kind->AddLevel(std::move(r));
    });
}

// The six tables that put each record into two containers: the map first, then the second.

void ConfManager::InitStudentUniv()
{
    LoadTable("Config/student_univ", [this](const Base::Table& row) {
        Ref<StudentUniv> r = Make<StudentUniv>(row);
        // Both containers share one record, so r is copied rather than moved. They differ on a
        // repeated id: with two rows of id 7, the map keeps the second, while the lists by level
        // keep both.
        StudentUnivs.set(r->id, r);
        StudentUniv2s[r->level].push_back(r);
    });
}

void ConfManager::InitStudentStory()
{
    LoadTable("Config/student_story", [this](const Base::Table& row) {
        Ref<StudentStory> r = Make<StudentStory>(row);
        StudentStorys.set(r->id, r);
        StudentStory2s[r->skill].push_back(r);
    });
}

void ConfManager::InitStudentGrade()
{
    LoadTable("Config/student_grade", [this](const Base::Table& row) {
        Ref<StudentGrade> r = Make<StudentGrade>(row);
        StudentGrades.set(r->grade, r);
        // Keeps file order and repeated grades, and RandomGradeList draws from this list, so a
        // grade given in two rows would appear twice in its result.
        StudentGrade2s.push_back(r);
    });
}

void ConfManager::InitSchoolPolicy()
{
    LoadTable("Config/school_policy", [this](const Base::Table& row) {
        Ref<SchoolPolicy> r = Make<SchoolPolicy>(row);
        // Here an id needs to be unique only within its kind, but the flat map below has one place
        // per id: the same id under two kinds would leave only the later row there.
        SchoolPolicys.Inner(r->kind).set(r->id, r);
        SchoolPolicy2s.set(r->id, r);
    });
}

void ConfManager::InitPrestigeRadio()
{
    LoadTable("Config/prestige_radio", [this](const Base::Table& row) {
        Ref<PrestigeRadio> r = Make<PrestigeRadio>(row);
        // The list takes every row, while the map keeps one record per kind, the last in the file.
        PrestigeRadios.push_back(r);
        PrestigeRadio2s.set(r->kind, r);
    });
}

void ConfManager::InitThingResult()
{
    LoadTable("Config/thing_result", [this](const Base::Table& row) {
        Ref<ThingResult> r = Make<ThingResult>(row);
        ThingResults.set(r->rid, r);
        // Grouped by id, then by handle, with all matching rows kept in file order; rid is the key
        // for finding a single result in the map above.
        ThingResult2s.Inner(r->id)[r->handle].push_back(r);
    });
}

} // namespace Velmora::Conf
