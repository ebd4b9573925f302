#pragma once
// The teaching staff: groups of teachers per (level, subject) with their birth years, the two
// indexes over them, hiring, firing, promotion and retirement; the teaching capacity, effects,
// growth points, wages, score and prestige of the staff; and the four recruitment channels.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Scripts/Base/OrderedMap.h"
#include "Scripts/Data/CommonInfo.h"
#include "Scripts/Data/EffectSums.h"

namespace Velmora::Data {

namespace SavedForm {
class SavedCounts;
} // namespace SavedForm

// The recruitment channel ids (EmployItems keys).
struct EmployType {
    enum : std::int32_t { Train = 1, Self = 2, Head = 3, Inti = 4 };
};

// The teachers of one level and one subject; ages derive from the clock's current year.
class TeacherData : public CommonInfo {
public:
    // Does no day or month work, so it does not subscribe to the clock.
    explicit TeacherData(SchoolInfo& school) : CommonInfo(school, false) {}
    TeacherData(SchoolInfo& school, std::int32_t level, std::int32_t subject)
        : CommonInfo(school, false), _level(level), _subject(subject)
    {}

    std::int32_t Count() const { return _count; }
    std::int32_t Level() const { return _level; }
    std::int32_t Subject() const { return _subject; }
    // Ascending: the oldest teacher first.
    const std::vector<std::int32_t>& Births() const { return _births; }

    // Placed before existing teachers of the same birth year.
    void Append(std::int32_t birth);
    // -1 when the group is empty.
    std::int32_t GetAgeY() const;
    std::int32_t GetAgeO() const;
    // The removed birth year; -100 when the group is empty.
    std::int32_t RemoveY();
    std::int32_t RemoveO();
    // Teachers that have reached the level's retire_age in year.
    std::int32_t GetRetire(std::int32_t year) const;
    void Retire();

    void Init() override {}
    // A group alone: its teachers within the staff's bound.
    void Init(const Base::Table* table) override;
    // As one group of a staff whose teachers draw from staff.
    void Restore(const Base::Table* table, SavedForm::SavedCounts& staff);
    void Pack(Base::JsonWriter& out) const override;

private:
    std::int32_t CurrentYear() const;

    std::int32_t _count = 0;
    std::int32_t _level = 0;
    std::int32_t _subject = 0;
    std::vector<std::int32_t> _births;
};

// One recruitment channel: open days left and rest days before the next candidate.
class EmployData : public BasicInfo {
public:
    EmployData() = default;
    EmployData(std::int32_t id, std::int32_t days) : _id(id), _days(days) {}

    std::int32_t ID() const { return _id; }
    std::int32_t Days() const { return _days; }
    void SetDays(std::int32_t days) { _days = days; }
    std::int32_t CD() const { return _cd; }
    void SetCD(std::int32_t cd) { _cd = cd; }

    bool IsEmploy() const { return _days > 0; }
    bool CanEmploy() const { return _cd == 0; }
    // One day passes; true exactly when this closes the channel.
    bool RefreshDay();

    void Init() override {}
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

private:
    std::int32_t _id = 0;
    std::int32_t _days = 0;
    std::int32_t _cd = 0;
};

class TeacherInfo : public CommonInfo {
public:
    // Inner index: subject -> group (by level) or level -> group (by subject).
    using GroupMap = std::map<std::int32_t, TeacherData*>;

    explicit TeacherInfo(SchoolInfo& school) : CommonInfo(school) {}

    std::int32_t TotalCount() const;
    const std::vector<std::unique_ptr<TeacherData>>& TeacherList() const { return _teacher_list; }

    bool AppendTeacher(std::int32_t level, std::int32_t subject, std::int32_t birth);
    // count teachers of the level's random hiring ages; fewer when the staff's bound is near.
    bool AppendTeachers(std::int32_t level, std::int32_t subject, std::int32_t count);
    // Teachers that can still join before the staff's bound.
    std::int32_t Room() const;
    bool RemoveTeacher(std::int32_t level, std::int32_t subject);
    bool UpgradeTeacher(std::int32_t level, std::int32_t next_level, std::int32_t subject);
    bool UpgradeTeachers(std::int32_t level, std::int32_t next_level, std::int32_t subject, std::int32_t count);

    std::int32_t LevelCount(std::int32_t level) const;
    std::int32_t SubjectCount(std::int32_t subject) const;
    std::int32_t SubjectLevelCount(std::int32_t subject, std::int32_t level) const;
    // The live index entries; an absent key is registered empty first. An entry stays at its
    // address for as long as the staff is not reset, so callers may hire while they hold one.
    GroupMap& LevelInfo(std::int32_t level) { return Entry(_level_dict, level); }
    GroupMap& SubjectInfo(std::int32_t subject) { return Entry(_subject_dict, subject); }
    std::int32_t GetTeacherAgeY(std::int32_t level, std::int32_t subject) const;
    std::int32_t GetTeacherAgeO(std::int32_t level, std::int32_t subject) const;

    std::int32_t RetireSCount(std::int32_t subject, std::int32_t year) const;
    std::int32_t RetireLCount(std::int32_t level) const;
    // subs receives subject -> retirees, for subjects with at least one.
    std::int32_t RetireLCount(std::int32_t level, std::map<std::int32_t, std::int32_t>& subs) const;
    void RetireHandle();

    // Teaching capacity, effects, growth points, wages, score and prestige.
    bool CheckTeacher(std::int32_t subject) const;
    std::int32_t SubjectTeachCount(std::int32_t subject) const;
    float GetEffect(std::int32_t id) const;
    // GetEffect of every effect id at once.
    void CollectEffects(EffectSums& sums) const;
    void CalcTeachGrow();
    float GetTeachGrow(std::int32_t subject) const { return _grow_dict.at(subject); }
    void SetTeachGrow(std::int32_t subject, float value) { _grow_dict[subject] = value; }
    void UpdTeachGrow(std::int32_t subject, float value);
    std::int64_t TotalWage() const;
    std::int32_t CalcScore() const;
    std::int32_t CalcPrestige() const;

    // Recruitment channels.
    const Base::OrderedMap<std::int32_t, EmployData>& EmployDict() const { return _employ_dict; }
    bool IsEmploy(std::int32_t id) const;
    bool CanEmploy(std::int32_t id) const;
    void StartEmploy(std::int32_t id);
    void StopEmploy(std::int32_t id);
    void HanleEmploy(std::int32_t id);

    // Counts the channels down; raises OnEmployStop for each one that closes.
    void Dayhandle() override;
    // Warns through OnTeacherPrompt about every subject whose teachers fall short.
    void MonthHandle() override;

    void Reset();
    void Init() override;
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

    ChangeEvent OnEmployStop;
    ChangeEvent OnCountChange;
    PromptEvent OnTeacherPrompt;

private:
    using Index = Base::OrderedMap<std::int32_t, std::unique_ptr<GroupMap>>;
    static GroupMap& Entry(Index& index, std::int32_t key);
    static const GroupMap* Find(const Index& index, std::int32_t key);
    TeacherData* FindGroup(std::int32_t level, std::int32_t subject) const;
    TeacherData& GetOrCreateGroup(std::int32_t level, std::int32_t subject);
    void Register(std::unique_ptr<TeacherData> group);
    // fn(effect row, share) for every group in the order its students are served.
    template <typename Fn>
    void ForShares(Fn fn) const;
    // Students that the subject's teachers can serve.
    std::int32_t Capacity(std::int32_t subject) const;
    void CountChanged();

    std::vector<std::unique_ptr<TeacherData>> _teacher_list;
    std::map<std::int32_t, float> _grow_dict;
    // Channels and index keys enumerate in the order they first appeared.
    Base::OrderedMap<std::int32_t, EmployData> _employ_dict;
    Index _level_dict;
    Index _subject_dict;
};

} // namespace Velmora::Data
