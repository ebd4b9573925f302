/*
 * Keeps the school's teachers as groups of one level and one subject, each group a sorted list of
 * birth years with a count beside it. The teacher list owns the groups, while two indexes, by
 * level and by subject, point into it and must change together with it. Hiring, firing, promotion
 * and retirement edit the births and then have the school work out its prestige anew; capacity,
 * effects, wages and score are computed on demand from the counts. Recruitment channels are kept
 * apart and run down by day. Both ways to start, from the tables or from a save, begin with Reset.
 */
#include "Scripts/Data/TeacherInfo.h"

#include <algorithm>

#include "Engine/Log.h"
#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/CourseInfo.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"

namespace Velmora::Data {

using Base::HashCodeTool;
using Base::WrapAdd;
using Base::WrapMul;
using Base::WrapSub;

namespace {

// Returned by RemoveY and RemoveO in place of a birth year when the group has no births; the age
// queries use -1 for the same case.
constexpr std::int32_t kNoTeacher = -100;
// Reset sets up growth points for this range of subjects and CalcTeachGrow walks the same range,
// so the two must stay in step.
constexpr std::int32_t kFirstSubject = 1;
constexpr std::int32_t kLastSubject = 15;

// The list under key; a value that is present but not a list is a broken save.
const Base::List* SavedList(const Base::Table& table, std::string_view key)
{
    // A missing key gives null, which the loader takes as nothing saved; a value of the wrong type
    // throws instead of being dropped silently.
    const Base::Value* v = Base::Find(table, key);
    if (v == nullptr) return nullptr;
    if (!v->is_array()) throw Base::ValueError("saved key \"" + std::string(key) + "\" is not a list");
    return v;
}

// Restore and EmployData::Init return at once on null, so a list element that is not an object
// leaves its group or channel with default values.
const Base::Table* AsTable(const Base::Value& value) { return value.is_object() ? &value : nullptr; }

} // namespace

// --- TeacherData ---

std::int32_t TeacherData::CurrentYear() const { return School().TimeManager().CurrentYear(); }

// Inserts in order, so the births ascend: the front is the oldest teacher and the back the
// youngest. With 1970 and 1985 present, 1980 goes between them. The age queries, both removals and
// Retire rely on this order.
void TeacherData::Append(std::int32_t birth)
{
    _births.insert(std::lower_bound(_births.begin(), _births.end(), birth), birth);
    _count = WrapAdd(_count, 1);
}

// The latest birth year belongs to the youngest teacher: in 2020, births 1960 and 1990 give 30
// here and 60 from GetAgeO. An empty group gives -1.
std::int32_t TeacherData::GetAgeY() const { return _births.empty() ? -1 : WrapSub(CurrentYear(), _births.back()); }

std::int32_t TeacherData::GetAgeO() const { return _births.empty() ? -1 : WrapSub(CurrentYear(), _births.front()); }

// Takes out the youngest teacher and hands back the birth year, so that a caller can put the same
// person into another group.
std::int32_t TeacherData::RemoveY()
{
    if (_births.empty()) return kNoTeacher;
    const std::int32_t birth = _births.back();
    _births.pop_back();
    _count = WrapSub(_count, 1);
    return birth;
}

// The counterpart for the oldest teacher, used by firing and promotion. Births and count go down
// together, and an empty group is left untouched.
std::int32_t TeacherData::RemoveO()
{
    if (_births.empty()) return kNoTeacher;
    const std::int32_t birth = _births.front();
    _births.erase(_births.begin());
    _count = WrapSub(_count, 1);
    return birth;
}

// The year is a parameter, so a caller can ask about a year other than the current one. With a
// retirement age of 60 and the year 2020, births 1958, 1960 and 1961 give ages 62, 60 and 59, so 2
// retire. The group's level must have a row in the level table.
std::int32_t TeacherData::GetRetire(std::int32_t year) const
{
    const std::int32_t retire_age = Conf().TeacherLevels.Get(_level)->retire_age;
    return static_cast<std::int32_t>(std::count_if(
        _births.begin(), _births.end(), [&](std::int32_t birth) { return WrapSub(year, birth) >= retire_age; }));
}

void TeacherData::Retire()
{
    const std::int32_t n = GetRetire(CurrentYear());
    if (n < 1) return;
    // Lowered by n, not set to the number of births, because a loaded count may be smaller than
    // the births: 10 births with a count of 8 become 8 births with a count of 6 when 2 retire.
    _count = WrapSub(_count, n);
    // The births ascend, so the retirees are the first n.
    _births.erase(_births.begin(), _births.begin() + n);
}

// A group loaded alone gets a tally of its own; TeacherInfo::Init calls Restore with one tally
// shared by its groups, so that the bound covers their sum.
void TeacherData::Init(const Base::Table* table)
{
    SavedForm::SavedCounts staff("teaching staff");
    Restore(table, staff);
}

// Reads level, count and subject before the births, since the fallback for saves without births
// needs the level's row and the count. A null table changes nothing.
void TeacherData::Restore(const Base::Table* table, SavedForm::SavedCounts& staff)
{
    if (table == nullptr) return;
    SavedForm::Load(*table, "level", _level);
    SavedForm::Load(*table, "count", _count);
    SavedForm::Load(*table, "subject", _subject);
    // The day steps look both up in the tables: an unknown one would fail every day.
    SavedForm::RequireRow(Conf().TeacherLevels, _level, "teacher level");
    // The subject has to be known for the same reason as the level: ForShares reads its student
    // ratio through the table row without a check.
    SavedForm::RequireRow(Conf().TeachSubjects, _subject, "teacher subject");
    if (Base::Find(*table, "births") != nullptr) {
        // The births are the teachers: counted before they are read.
        const Base::List* list = SavedForm::SubList(*table, "births");
        // Capped before the cast so that a huge list size cannot turn into a negative number; a
        // null list counts as 0 births.
        const auto births = static_cast<std::int32_t>(std::min<std::size_t>(list ? list->size() : 0, INT32_MAX));
        staff.Take(births);
        HashCodeTool::Decode(list, _births);
        // Firing and promotion take a teacher from the births while the count is above 0: a count
        // above them would take teachers that do not exist. One below them is taken as saved.
        if (_count > births) {
            Engine::Log(Engine::LogLevel::Warn, "saved teacher group: count " + std::to_string(_count) +
                                                    " set to its " + std::to_string(births) + " births");
            // A count of 7 with 5 births becomes 5, while a count of 3 with 5 births stays 3. This
            // is why other code here tells the count from the number of births.
            _count = births;
        }
        return;
    }
    // Older saves kept no births: the teachers take the level's highest hiring age; a count below
    // 0 gives none.
    const std::int32_t birth = WrapSub(CurrentYear(), Conf().TeacherLevels.Get(_level)->max_age);
    // The floor of 0 comes before the cast to an unsigned size, where a negative number would
    // become an enormous one. In 2020, a highest hiring age of 40 and a count of 3 give three
    // births of 1980, which are in order as they are equal.
    const std::int32_t teachers = std::max(staff.Take(_count), 0);
    _births.assign(static_cast<std::size_t>(teachers), birth);
}

void TeacherData::Pack(Base::JsonWriter& out) const
{
    out.OpenObject();
    // Restore takes the presence of this key as the sign that births were saved, so it is written
    // for an empty group too.
    out.Key("births");
    HashCodeTool::Write(out, _births);
    out.Member("count", _count);
    out.Member("level", _level);
    out.Member("subject", _subject);
    out.CloseObject();
}

// --- EmployData ---

bool EmployData::RefreshDay()
{
    // True just on the day the remaining days go from 1 to 0. With 2 days left, the first call
    // gives false, the second true and later ones false, so the end of a channel is reported once.
    // StopEmploy sets the days to 0 itself and so causes no report.
    bool closed = false;
    if (_days >= 1) {
        --_days;
        closed = _days == 0;
    }
    // The rest runs down whether the channel is open or not.
    if (_cd >= 1) --_cd;
    return closed;
}

void EmployData::Init(const Base::Table* table)
{
    if (table == nullptr) return;
    SavedForm::Load(*table, "id", _id);
    SavedForm::Load(*table, "days", _days);
    SavedForm::Load(*table, "cd", _cd);
}

void EmployData::Pack(Base::JsonWriter& out) const
{
    out.OpenObject();
    out.Member("cd", _cd);
    out.Member("days", _days);
    out.Member("id", _id);
    out.CloseObject();
}

// --- TeacherInfo: groups ---

std::int32_t TeacherInfo::TotalCount() const
{
    // Adds the groups' counts, while Room adds their births; after a load the two sums can differ.
    std::int32_t total = 0;
    for (const auto& group : _teacher_list) total = WrapAdd(total, group->Count());
    return total;
}

// Adds an empty map for an unknown key. The maps sit behind unique_ptr, so a returned reference
// stays good when the index grows.
TeacherInfo::GroupMap& TeacherInfo::Entry(Index& index, std::int32_t key)
{
    if (std::unique_ptr<GroupMap>* entry = index.find(key)) return **entry;
    return *index.set(key, std::make_unique<GroupMap>());
}

// The read-only lookup: null for an unknown key, so that a query does not add entries to an index.
const TeacherInfo::GroupMap* TeacherInfo::Find(const Index& index, std::int32_t key)
{
    const std::unique_ptr<GroupMap>* entry = index.find(key);
    return entry != nullptr ? entry->get() : nullptr;
}

// Null when the level or the subject within it has no group. The pointer is borrowed from the
// teacher list and is good until the next Reset.
TeacherData* TeacherInfo::FindGroup(std::int32_t level, std::int32_t subject) const
{
    const GroupMap* subjects = Find(_level_dict, level);
    if (subjects == nullptr) return nullptr;
    auto it = subjects->find(subject);
    return it != subjects->end() ? it->second : nullptr;
}

// The group's level and subject must be final by now, as they become its keys in both indexes. The
// raw pointer is taken first because the move empties the argument.
void TeacherInfo::Register(std::unique_ptr<TeacherData> group)
{
    TeacherData* g = group.get();
    _teacher_list.push_back(std::move(group));
    // A second group for the same pair replaces the first in the indexes. The first stays in the
    // list, where TotalCount, TotalWage, retirement and Pack still reach it, but lookups by level
    // or subject find the later one.
    Entry(_level_dict, g->Level())[g->Subject()] = g;
    Entry(_subject_dict, g->Subject())[g->Level()] = g;
}

// A group made here starts empty and is the last in the list, as Register appends it. Callers add
// the teachers and report the change themselves.
TeacherData& TeacherInfo::GetOrCreateGroup(std::int32_t level, std::int32_t subject)
{
    Entry(_level_dict, level);
    Entry(_subject_dict, subject);
    if (TeacherData* group = FindGroup(level, subject)) return *group;
    Register(std::make_unique<TeacherData>(School(), level, subject));
    return *_teacher_list.back();
}

// Listeners receive the new total, so call this after the groups have changed.
void TeacherInfo::CountChanged() { DoChangeEvent(OnCountChange, TotalCount()); }

// The staff is bounded like a restored save: every teacher is a birth year the day steps visit,
// and a count read from a saved event is outside input. The births are the teachers, whatever
// a group's saved count says.
std::int32_t TeacherInfo::Room() const
{
    std::int64_t teachers = 0;
    for (const auto& group : _teacher_list) teachers += static_cast<std::int64_t>(group->Births().size());
    return SavedForm::RoomLeft(teachers);
}

bool TeacherInfo::AppendTeacher(std::int32_t level, std::int32_t subject, std::int32_t birth)
{
    // Checked before the group is looked up, so that a refused hire leaves no new empty group
    // behind.
    if (Room() < 1) return false;
    GetOrCreateGroup(level, subject).Append(birth);
    CountChanged();
    School().CalcPrestige();
    return true;
}

bool TeacherInfo::AppendTeachers(std::int32_t level, std::int32_t subject, std::int32_t count)
{
    // Hires as many as fit: asked for 10 with room for 4, it adds 4 and still returns true. A
    // count of 0 or less, or a full staff, gives false before any group is made.
    count = std::min(count, Room());
    if (count <= 0) return false;
    TeacherData& group = GetOrCreateGroup(level, subject);
    const std::int32_t year = School().TimeManager().CurrentYear();
    // Each teacher gets an age drawn for the level, turned into a birth year. Listeners and
    // prestige follow once for the whole batch, not per teacher.
    for (std::int32_t i = 0; i < count; ++i) group.Append(WrapSub(year, Conf().RandomTeacherAge(level)));
    CountChanged();
    School().CalcPrestige();
    return true;
}

// Dismisses the oldest teacher of the group. The group itself stays registered when it becomes
// empty, ready for later hires.
bool TeacherInfo::RemoveTeacher(std::int32_t level, std::int32_t subject)
{
    TeacherData* group = FindGroup(level, subject);
    if (group == nullptr || group->Count() < 1) return false;
    group->RemoveO();
    CountChanged();
    School().CalcPrestige();
    return true;
}

bool TeacherInfo::UpgradeTeacher(std::int32_t level, std::int32_t next_level, std::int32_t subject)
{
    TeacherData* group = FindGroup(level, subject);
    if (group == nullptr || group->Count() < 1) return false;
    // The argument is evaluated before the call, so the teacher has already left the old group
    // when AppendTeacher asks for room, and the move needs no spare place beyond the one just
    // given up. AppendTeacher also reports the change.
    return AppendTeacher(next_level, subject, group->RemoveO());
}

// All or nothing: asking for 5 from a group whose count is 3 returns false and moves nobody. The
// oldest go first and keep their birth years.
bool TeacherInfo::UpgradeTeachers(std::int32_t level, std::int32_t next_level, std::int32_t subject, std::int32_t count)
{
    TeacherData* source = FindGroup(level, subject);
    if (count <= 0 || source == nullptr || source->Count() < count) return false;
    // May append to the teacher list, but source stays valid because the list holds pointers to
    // the groups, not the groups themselves.
    TeacherData& target = GetOrCreateGroup(next_level, subject);
    for (std::int32_t i = 0; i < count; ++i) target.Append(source->RemoveO());
    // The total staff is the same after a move, so there is no count event; prestige depends on
    // the level and has to be worked out again.
    School().CalcPrestige();
    return true;
}

std::int32_t TeacherInfo::LevelCount(std::int32_t level) const
{
    std::int32_t total = 0;
    if (const GroupMap* subjects = Find(_level_dict, level))
        for (const auto& [subject, group] : *subjects) total = WrapAdd(total, group->Count());
    return total;
}

std::int32_t TeacherInfo::SubjectCount(std::int32_t subject) const
{
    std::int32_t total = 0;
    if (const GroupMap* levels = Find(_subject_dict, subject))
        for (const auto& [level, group] : *levels) total = WrapAdd(total, group->Count());
    return total;
}

std::int32_t TeacherInfo::SubjectLevelCount(std::int32_t subject, std::int32_t level) const
{
    const TeacherData* group = FindGroup(level, subject);
    return group != nullptr ? group->Count() : 0;
}

std::int32_t TeacherInfo::GetTeacherAgeY(std::int32_t level, std::int32_t subject) const
{
    const TeacherData* group = FindGroup(level, subject);
    // The count is tested as well as the group, since a loaded group may have births left while
    // its count is 0; it then answers -1 like a missing group.
    return group != nullptr && group->Count() > 0 ? group->GetAgeY() : -1;
}

std::int32_t TeacherInfo::GetTeacherAgeO(std::int32_t level, std::int32_t subject) const
{
    const TeacherData* group = FindGroup(level, subject);
    return group != nullptr && group->Count() > 0 ? group->GetAgeO() : -1;
}

// --- TeacherInfo: retirement ---

std::int32_t TeacherInfo::RetireSCount(std::int32_t subject, std::int32_t year) const
{
    std::int32_t total = 0;
    if (const GroupMap* levels = Find(_subject_dict, subject))
        for (const auto& [level, group] : *levels) total = WrapAdd(total, group->GetRetire(year));
    return total;
}

std::int32_t TeacherInfo::RetireLCount(std::int32_t level) const
{
    // Runs the full version and drops its breakdown by subject.
    std::map<std::int32_t, std::int32_t> subs;
    return RetireLCount(level, subs);
}

std::int32_t TeacherInfo::RetireLCount(std::int32_t level, std::map<std::int32_t, std::int32_t>& subs) const
{
    // Emptied first so that no entry of an earlier call remains. Subjects without a retiree get no
    // entry, so an empty map goes with a total of 0.
    subs.clear();
    const std::int32_t year = School().TimeManager().CurrentYear();
    std::int32_t total = 0;
    if (const GroupMap* subjects = Find(_level_dict, level)) {
        for (const auto& [subject, group] : *subjects) {
            const std::int32_t n = group->GetRetire(year);
            if (n <= 0) continue;
            subs[group->Subject()] = n;
            total = WrapAdd(total, n);
        }
    }
    return total;
}

void TeacherInfo::RetireHandle()
{
    // Walks the owning list, not an index, so that groups sharing a level and subject are each
    // handled. The count event follows even when nobody retires.
    for (const auto& group : _teacher_list) group->Retire();
    CountChanged();
    School().CalcPrestige();
}

// --- TeacherInfo: capacity, effects, growth, wages, score and prestige ---

std::int32_t TeacherInfo::Capacity(std::int32_t subject) const
{
    // The number of students the subject's teachers can serve. With a ratio of 2, three teachers
    // of a level with 20 students each give 120, and one of a level with 30 adds 60, in total 180.
    // The subject must have a table row.
    const std::int32_t ratio = Conf().TeachSubjects.Get(subject)->stu_ratio;
    std::int32_t cap = 0;
    for (const auto& [key, level] : Conf().TeacherLevels)
        cap = WrapAdd(cap, WrapMul(WrapMul(level->stu_count, ratio), SubjectLevelCount(subject, level->level)));
    return cap;
}

bool TeacherInfo::CheckTeacher(std::int32_t subject) const
{
    const std::int32_t cap = Capacity(subject);
    const std::int32_t expect = School().CourseInfo().CourseExpect(subject);
    // A negative expectation means there is nothing to meet, so the check passes even without
    // teachers. MonthHandle uses the same rule the other way round.
    return expect < 0 || cap >= expect;
}

std::int32_t TeacherInfo::SubjectTeachCount(std::int32_t subject) const
{
    // A subject that has had no group since the last Reset gives 0 without a look at the tables.
    return _subject_dict.contains(subject) ? Capacity(subject) : 0;
}

// Spreads the students of each subject over its teacher levels and calls fn with each level's
// effect row and share. Take 100 students and a ratio of 1: two teachers with 20 students each
// serve 40, leaving 60; three of the next level with 30 each could serve 90 but get just the 60.
// The shares are 40 and 60 of 100, and later levels are not called.
template <typename Fn>
void TeacherInfo::ForShares(Fn fn) const
{
    const std::int32_t students = School().StudentInfo().TotalCount1();
    const float all = static_cast<float>(students);
    for (const auto& [subject, entry] : _subject_dict) {
        const GroupMap& levels = *entry;
        const std::int32_t ratio = Conf().TeachSubjects.Get(subject)->stu_ratio;
        // Students still to be served; each level in table order serves its share.
        std::int32_t rest = students;
        for (const auto& [key, level] : Conf().TeacherLevels) {
            auto it = levels.find(level->level);
            if (it == levels.end()) continue;
            const TeacherData& group = *it->second;
            const Conf::EffectObject& row = *level->TeacherEffects.Get(group.Subject());
            if (rest == 0) {
                // The rest starts at the number of students and stays above 0 while a level serves
                // fewer than it, so this is the case of a school without students. The first level
                // present gets the default share, not one measured against a total of 0.
                fn(row, EffectShare{});
                break;
            }
            const std::int32_t served = WrapMul(WrapMul(level->stu_count, ratio), group.Count());
            if (served < rest) {
                fn(row, EffectShare{false, served, all});
                // A saved count below 0 serves fewer than nobody.
                rest = WrapSub(rest, served);
                continue;
            }
            // This level can serve whoever is left, including an exact match, so its share is cut
            // to the rest and the walk ends.
            fn(row, EffectShare{false, rest, all});
            break;
        }
    }
}

float TeacherInfo::GetEffect(std::int32_t id) const
{
    float sum = 0.0f;
    // Repeats the whole walk for one effect id; CollectEffects gathers the effects of the rows in
    // a single walk, with the same shares.
    ForShares([&](const Conf::EffectObject& row, EffectShare share) { sum = sum + share(row.GetEffect(id)); });
    return sum;
}

void TeacherInfo::CollectEffects(EffectSums& sums) const
{
    ForShares([&](const Conf::EffectObject& row, EffectShare share) {
        sums.AddRow(row, [share](std::int32_t, float value) { return share(value); });
    });
}

// Adds one step of growth points per subject: rate * (time / teacher ratio) * f / 70. With rate 1,
// time 14, teacher ratio 2, student ratio 1, 600 students and 5 teachers, q is 600 / 200 = 3 and
// the step is 7 * 3 / 70 = 0.3.
void TeacherInfo::CalcTeachGrow()
{
    const SchoolInfo& school = School();
    const float rate = school.GetEffect(-1, Conf::EffectType::TeachGrow0R);
    for (std::int32_t s = kFirstSubject; s <= kLastSubject; ++s) {
        const auto& subject = *Conf().TeachSubjects.Get(s);
        // Without a positive teacher ratio the growth is no number; stored, it would make the save
        // unreadable, so such a subject does not grow.
        if (subject.tea_ratio <= 0) continue;
        // Subject 1 maps to TeachTime1 and subject 3 to TeachTime1 + 2, so these effect ids must
        // stay consecutive and in subject order.
        const std::int32_t id = Conf::EffectType::TeachTime1 - 1 + s;
        std::int32_t students = 0;
        float time = 0.0f;
        for (const auto& [grade, row] : Conf().StudentGrades) {
            float e = school.GetEffect(grade, id);
            if (e == 0.0f) continue;
            const std::int32_t c = school.StudentInfo().GradeCount(grade, true);
            // A class without students adds no teaching time, and a class without time for the
            // subject was skipped above, so its students do not raise q.
            if (c == 0) e = 0.0f;
            students = WrapAdd(students, c);
            time = time + e;
        }
        float q = static_cast<float>(students) / (static_cast<float>(subject.stu_ratio) * 200.0f);
        const float teachers = static_cast<float>(SubjectCount(s));
        // No more teachers count than the subject has: with 2 teachers, a q of 3 becomes 2.
        if (q > teachers) q = teachers;
        // With no students or no teachers q is 0 and the factor becomes 1, so teaching time still
        // brings growth.
        const float f = q > 0.0f ? q : 1.0f;
        float& grow = _grow_dict[s];
        grow = grow + (rate * ((time / static_cast<float>(subject.tea_ratio)) * f)) / 70.0f;
    }
}

// The subject must already have an entry, as at does not create one; Reset provides 1 to 15. The
// value may be negative, and no floor is applied here.
void TeacherInfo::UpdTeachGrow(std::int32_t subject, float value)
{
    float& grow = _grow_dict.at(subject);
    grow = grow + value;
}

std::int64_t TeacherInfo::TotalWage() const
{
    // In 64 bits: a large staff must not wrap the bill negative. Saved counts far below 0 beside
    // large wages end at the bottom of the range.
    std::int64_t total = 0;
    // Widened before the multiplication: a wage of 50,000 for 50,000 teachers is 2.5 billion, more
    // than 32 bits can hold.
    for (const auto& group : _teacher_list)
        total = Base::SatAdd64(total, static_cast<std::int64_t>(Conf().TeacherLevels.Get(group->Level())->wage) *
                                          group->Count());
    return total;
}

std::int32_t TeacherInfo::CalcScore() const
{
    // Three teachers of a level worth 10 and two of a level worth 25 give 80. CalcPrestige sums
    // the same way with another column.
    std::int32_t total = 0;
    for (const auto& [key, level] : Conf().TeacherLevels)
        total = WrapAdd(total, WrapMul(LevelCount(level->level), level->score));
    return total;
}

std::int32_t TeacherInfo::CalcPrestige() const
{
    std::int32_t total = 0;
    for (const auto& [key, level] : Conf().TeacherLevels)
        total = WrapAdd(total, WrapMul(LevelCount(level->level), level->prestige));
    // The table's maximum for teacher prestige caps the sum, so further hires add nothing once it
    // is reached.
    return std::min(Conf().PrestigeRadio2s.Get(PrestigeType::Teacher)->max, total);
}

void TeacherInfo::MonthHandle()
{
    // Raises one prompt for each subject whose teachers cannot serve the expected students.
    for (const auto& [key, subject] : Conf().TeachSubjects) {
        const std::int32_t expect = School().CourseInfo().CourseExpect(subject->id);
        if (expect >= 0 && Capacity(subject->id) < expect)
            DoPromptEvent(OnTeacherPrompt, Base::Format(Conf().PromptKey("TeacherWarn"), {subject->name}));
    }
}

// --- TeacherInfo: recruitment channels ---

bool TeacherInfo::IsEmploy(std::int32_t id) const
{
    // A channel that was not opened or loaded has no entry and answers false, here and in
    // CanEmploy.
    const EmployData* channel = _employ_dict.find(id);
    return channel != nullptr && channel->IsEmploy();
}

bool TeacherInfo::CanEmploy(std::int32_t id) const
{
    const EmployData* channel = _employ_dict.find(id);
    return channel != nullptr && channel->CanEmploy();
}

// Reopening a known channel gives it the full number of days again and clears its rest, whatever
// was left of either.
void TeacherInfo::StartEmploy(std::int32_t id)
{
    const std::int32_t days = Conf().EmployItems.Get(id)->day;
    if (EmployData* channel = _employ_dict.find(id)) {
        channel->SetDays(days);
        channel->SetCD(0);
        return;
    }
    _employ_dict.set(id, EmployData(id, days));
}

void TeacherInfo::StopEmploy(std::int32_t id)
{
    if (EmployData* channel = _employ_dict.find(id)) {
        channel->SetDays(0);
        channel->SetCD(0);
    }
}

// Starts the rest of a channel with a random length taken from its table row; an id without an
// entry is ignored. The open days are not touched, and RefreshDay counts both down side by side.
void TeacherInfo::HanleEmploy(std::int32_t id)
{
    EmployData* channel = _employ_dict.find(id);
    if (channel == nullptr) return;
    const auto& item = *Conf().EmployItems.Get(id);
    channel->SetCD(Conf::ConfManager::Random(item.mincd, WrapAdd(item.maxcd, 1)));
}

void TeacherInfo::Dayhandle()
{
    // By position: a listener may open a channel, which appends to the map; it starts counting
    // on the next day.
    const std::size_t count = _employ_dict.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Fetched anew in each round because an append may move the map's storage. The number of
        // rounds is fixed beforehand, so a listener must not remove channels.
        auto& [id, channel] = *(_employ_dict.begin() + static_cast<std::ptrdiff_t>(i));
        if (channel.RefreshDay()) DoChangeEvent(OnEmployStop, id);
    }
}

// --- TeacherInfo: lifecycle and saved form ---

void TeacherInfo::Reset()
{
    _grow_dict.clear();
    _employ_dict.clear();
    // The indexes hold plain pointers to these groups, so they have to be cleared in the same
    // step, before anything looks up a group.
    _teacher_list.clear();
    _level_dict.clear();
    _subject_dict.clear();
    for (std::int32_t s = kFirstSubject; s <= kLastSubject; ++s) _grow_dict[s] = 0.0f;
}

// Needs the time manager to hold the starting year already, since ages are turned into birth years
// here. Teachers go straight into the groups, with no count event or prestige update.
void TeacherInfo::Init()
{
    Reset();
    const std::int32_t year = School().TimeManager().CurrentYear();
    // Every row makes a group of its own, even when two rows name the same pair.
    for (const auto& row : Conf().TeacherInits) {
        Conf().TeacherLevels.Get(row->level);
        auto group = std::make_unique<TeacherData>(School(), row->level, row->subject);
        for (std::int32_t i = 0; i < row->count; ++i) group->Append(WrapSub(year, Conf().RandomTeacherAge(row->level)));
        Register(std::move(group));
    }
}

void TeacherInfo::Init(const Base::Table* table)
{
    Reset();
    if (table == nullptr) return;
    if (const Base::List* groups = SavedList(*table, "teacher")) {
        // Promotions move teachers from group to group: the staff as a whole is bounded, as play
        // keeps it (Room).
        SavedForm::SavedCounts staff("teaching staff");
        for (const Base::Value& element : *groups) {
            auto group = std::make_unique<TeacherData>(School());
            // Restored before it is registered, because Register files the group under the level
            // and subject read here.
            group->Restore(AsTable(element), staff);
            Register(std::move(group));
        }
    }
    if (const Base::List* channels = SavedList(*table, "employ")) {
        for (const Base::Value& element : *channels) {
            EmployData channel;
            channel.Init(AsTable(element));
            _employ_dict.set(channel.ID(), channel);
        }
    }
    // Reset has set the points of each subject to 0 before the saved ones are read; saved points
    // below 0 are then raised to 0.
    HashCodeTool::Decode(SavedForm::SubTable(*table, "grow"), _grow_dict);
    for (auto& [subject, points] : _grow_dict)
        if (points < 0.0f) points = 0.0f;
}

// The indexes are not written, as Register rebuilds them on load. The three keys must match those
// that Init reads.
void TeacherInfo::Pack(Base::JsonWriter& out) const
{
    out.OpenObject();
    out.Key("employ");
    out.OpenList();
    for (const auto& [id, channel] : _employ_dict) channel.Pack(out);
    out.CloseList();
    out.Key("grow");
    HashCodeTool::Write(out, _grow_dict);
    out.Key("teacher");
    out.OpenList();
    for (const auto& group : _teacher_list) group->Pack(out);
    out.CloseList();
    out.CloseObject();
}

} // namespace Velmora::Data
