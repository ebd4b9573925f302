#pragma once
// The student body: the current classes by class key (0 the class being recruited, 1 to 3 the
// school years), the graduated classes by entry year, the school-wide skilled-student tally, the daily
// growth steps, and the records of medals and alumni stories. Also the level record of a class.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/Containers.h"
#include "Scripts/Data/BasicInfo.h"
#include "Scripts/Data/CommonInfo.h"
#include "Scripts/Data/StudentSkill.h"

namespace Velmora::Conf {
class StudentCtest;
class StudentMedal;
class StudentStory;
} // namespace Velmora::Conf

namespace Velmora::Data {

class GradeInfo;
namespace SavedForm {
class SavedCounts;
} // namespace SavedForm

// The students of one academic level of one class: a count and the count per skill.
class StudentData : public BasicInfo {
public:
    StudentData() = default;
    explicit StudentData(std::int32_t level) : _level(level) {}

    std::int32_t Level() const { return _level; }
    std::int32_t Count() const { return _count; }
    void SetCount(std::int32_t count) { _count = count; }
    std::int32_t CommonCount() const { return GetStudent(StudentSkill::None); }
    std::int32_t SkillCount() const { return Base::WrapSub(_count, CommonCount()); }
    // Skill number -> students; entries that fall to 0 stay.
    const std::map<std::int32_t, std::int32_t>& SkillDict() const { return _skill_dict; }

    std::int32_t GetStudent(StudentSkill skill) const;
    bool AppendStudent(StudentSkill skill, std::int32_t count);
    bool RemoveStudent(StudentSkill skill, std::int32_t count);
    bool ChangeStudent(StudentSkill src_skill, StudentSkill tar_skill, std::int32_t count);
    // The most students this level can come to hold or give up: the larger of its count and the
    // sum of its skill counts above 0. A change moves students from skill counts that hold them, so
    // it never raises a class's sum of these; only students who join do.
    std::int64_t Heads() const;
    // After a load: the level's heads drawn from its class's counts (else the save is refused).
    void TakeCounts(SavedForm::SavedCounts& counts) const;

    void Init() override {}
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

private:
    std::int32_t _level = 0;
    std::int32_t _count = 0;
    std::map<std::int32_t, std::int32_t> _skill_dict;
};

// Medals won by the school: medal id -> times won.
class MedalData : public BasicInfo {
public:
    void AddCount(std::int32_t medal_id, std::int32_t count);
    std::int32_t GetCount(std::int32_t medal_id) const;
    std::int32_t TotalCount() const;
    void Reset() { _medal_dict.clear(); }

    void Init() override { Reset(); }
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

private:
    std::map<std::int32_t, std::int32_t> _medal_dict;
};

// Alumni stories the school obtained: story id -> 1.
class StoryData : public BasicInfo {
public:
    void AddStory(std::int32_t story_id) { _story_dict[story_id] = 1; }
    bool IsExist(std::int32_t story_id) const { return _story_dict.count(story_id) != 0; }
    void Reset() { _story_dict.clear(); }

    void Init() override { Reset(); }
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

private:
    std::map<std::int32_t, std::int32_t> _story_dict;
};

class StudentInfo : public CommonInfo {
public:
    using GradeMap = std::map<std::int32_t, std::unique_ptr<GradeInfo>>;
    // A graduated class never changes again.
    using PastMap = std::map<std::int32_t, std::unique_ptr<const GradeInfo>>;

    // The most past classes a save may hold. Restoring one costs the load some 11 KB however short
    // its saved form, as it is taken in full (score bands and all) and packed again, so that a few
    // bytes a class could ask for gigabytes. Play adds one a year, and the game packs each in some
    // 530 bytes or more: a text that a slot stores (DataManager::MaxStoredData) never holds this
    // many.
    static constexpr std::size_t kMaxPastClasses = 25000;
    // The most current classes under keys other than 0 to 3 that a save may hold. Each costs the
    // load some 13 KB however short its saved form (an empty table under a new key), so that a
    // slot's text could ask for tens of gigabytes. Play adds and moves classes only under keys 0 to
    // 3 (the class being recruited and the three school years), so only the others are counted: a
    // bound that counted those four too would refuse the save of a game that an intake took one
    // class past it. A loaded game thus holds at most this many and four.
    static constexpr std::size_t kMaxCurClasses = 64;

    explicit StudentInfo(SchoolInfo& school);
    ~StudentInfo() override;

    const Data::MedalData& MedalData() const { return _medal_data; }
    Data::MedalData& MedalData() { return _medal_data; }
    const Data::StoryData& StoryData() const { return _story_data; }
    Data::StoryData& StoryData() { return _story_data; }
    const GradeMap& CurDict() const { return _cur_grade_dict; }
    const PastMap& HisDict() const { return _his_grade_dict; }

    // flag false leaves out a class past its national exam.
    GradeInfo* GetGradeInfo(std::int32_t grade, bool flag) const;
    std::int32_t GradeCount(std::int32_t grade, bool flag) const;
    std::int32_t GradeLevelCount(std::int32_t grade, std::int32_t level, bool flag) const;
    std::int32_t GradeSkillCount(std::int32_t grade, StudentSkill skill, bool flag) const;
    std::int32_t LevelCount(std::int32_t level, bool flag) const;
    // Students of the current classes not past their national exam.
    std::int32_t TotalCount1() const;
    // Students of all current classes.
    std::int32_t TotalCount() const;
    // Like TotalCount1, but a running campaign counts its plan for class 0.
    std::int32_t ExpectCount() const;
    float TotalEmotn() const;
    std::int32_t GetSkill(std::int32_t skill) const;

    bool AppendStudent(std::int32_t grade, std::int32_t level, StudentSkill skill, std::int32_t count);
    bool RemoveStudent(std::int32_t grade, std::int32_t level, StudentSkill skill, std::int32_t count);
    bool ChangeStudent(std::int32_t grade, std::int32_t level, StudentSkill src_skill, StudentSkill tar_skill,
                       std::int32_t count);
    void RefreshCount() const;
    void AddSkill(std::int32_t skill, std::int32_t count);
    void EnterEnroll();
    void EnterNewYear();
    void ResetEmotion();
    void ResetDayInfo();
    void ReduceEmotion(std::int32_t percent);
    void GenerateScore(std::int32_t id, std::int32_t year);
    void AddValue(std::int32_t type, std::int32_t value);
    std::int64_t GetValue(std::int32_t type, std::int32_t grade, std::int32_t level) const;

    void CalcStudyGrow();
    void CalcSkillGrow();
    void CalcQualtGrow();
    void CalcEmotnGrow();

    // Achievements over the counted classes: every current class, and the graduated classes at
    // most year_limit years old (all of them when year_limit is negative).
    std::int32_t GetTotalFirst(std::int32_t year_limit) const;
    std::int32_t GetTotalAdmit(std::int32_t level, std::int32_t year_limit) const;
    std::int32_t GetTotalCtest(std::int32_t id, std::int32_t year_limit) const;
    std::int32_t GetTotalUniv(std::int32_t id, std::int32_t year_limit) const;
    std::int32_t GetHisQualt() const;
    std::int32_t CalcHtestScore() const;
    std::int32_t CalcCtestScore() const;
    std::int32_t CalcNotableScore() const;
    std::int32_t CalcHtestPrestige() const;
    std::int32_t CalcCtestPrestige() const;
    std::int32_t CalcNotablePrestige() const;

    // Award winners of contest conf in class grade.
    std::int32_t GenerateCtest(std::int32_t grade, const Conf::StudentCtest& conf) const;
    // Whether the school wins medal conf now.
    bool GenerateMedal(const Conf::StudentMedal& conf) const;
    // The id of a new alumni story among confs (the stories of one skill), or -1.
    std::int32_t GenerateStory(std::int32_t skill, const Conf::RecordList<Conf::StudentStory>& confs) const;
    std::int32_t GenerateDonate() const;
    bool CanStory() const { return _story_cd == 0; }
    // Restarts the alumni-story cool-down.
    void StoryHandle();

    void Dayhandle() override;

    void Reset();
    void Init() override;
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

    ChangeEvent OnCountChange;

private:
    // Classes 1 to 3 whose national exam has not begun: the ones that grow and take value changes.
    template <typename Fn>
    void ForGrowing(Fn fn);
    // Current classes, and graduated ones within year_limit, in that order.
    template <typename Fn>
    void ForCounted(std::int32_t year_limit, Fn fn) const;
    std::unique_ptr<GradeInfo> LoadGrade(const Base::Value& value);
    // The school-wide tally of skill plus the skilled students of the graduated classes.
    std::int32_t SkillWithAlumni(std::int32_t skill) const;

    std::int32_t _his_qualt = 0;
    std::int32_t _story_cd = 0;
    Data::MedalData _medal_data;
    Data::StoryData _story_data;
    std::map<std::int32_t, std::int32_t> _skill_dict;
    GradeMap _cur_grade_dict;
    PastMap _his_grade_dict;
    // The saved text of each graduated class, written at its first save: the history grows
    // by a class a year and would otherwise be written anew every month.
    mutable std::map<std::int32_t, std::string> _his_text;
};

} // namespace Velmora::Data
