#pragma once
// One class year: its students per academic level and skill, the class-wide points that the
// daily growth adds, and its exam records (the last regular exam, the national exam with the
// class's exam state, the contest awards).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Scripts/Base/OrderedMap.h"
#include "Scripts/Data/CommonInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/StudentSkill.h"

namespace Velmora::Conf {
class StudentEmotn;
class ScoreRandom;
} // namespace Velmora::Conf

namespace Velmora::Data {

enum class HTestState : std::int32_t { None = 0, In = 1, Over = 2 };

// The last regular exam of a class.
class ScoreData : public BasicInfo {
public:
    ScoreData() = default;
    ScoreData(std::int32_t id, std::int32_t year) : _id(id), _year(year) {}

    std::int32_t ID() const { return _id; }
    std::int32_t Year() const { return _year; }
    // The best scores, at most ten, highest first.
    std::vector<std::int32_t>& ScoreRank() { return _score_rank; }
    const std::vector<std::int32_t>& ScoreRank() const { return _score_rank; }
    // Score band id -> students.
    std::map<std::int32_t, std::int32_t>& ScoreDict() { return _score_dict; }
    const std::map<std::int32_t, std::int32_t>& ScoreDict() const { return _score_dict; }

    void Set(std::int32_t id, std::int32_t year);
    void Reset() { Set(-1, -1); }

    void Init() override { Reset(); }
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

private:
    std::int32_t _id = -1;
    std::int32_t _year = -1;
    std::vector<std::int32_t> _score_rank;
    std::map<std::int32_t, std::int32_t> _score_dict;
};

// The national exam of a class and the class's exam state.
class HTestData : public BasicInfo {
public:
    std::int32_t Year() const { return _year; }
    bool First() const { return _first; }
    void SetFirst(bool first) { _first = first; }
    HTestState State() const { return _state; }
    void SetState(HTestState state) { _state = state; }
    std::vector<std::int32_t>& ScoreRank() { return _score_rank; }
    const std::vector<std::int32_t>& ScoreRank() const { return _score_rank; }
    std::map<std::int32_t, std::int32_t>& ScoreDict() { return _score_dict; }
    const std::map<std::int32_t, std::int32_t>& ScoreDict() const { return _score_dict; }
    // Admission level -> students; enumerates in the order the exam seeded it.
    Base::OrderedMap<std::int32_t, std::int32_t>& AdmitDict() { return _admit_dict; }
    const Base::OrderedMap<std::int32_t, std::int32_t>& AdmitDict() const { return _admit_dict; }
    // University id -> students placed there.
    std::map<std::int32_t, std::int32_t>& UnivDict() { return _univ_dict; }
    const std::map<std::int32_t, std::int32_t>& UnivDict() const { return _univ_dict; }

    // Sets the year and empties the results; first flag and state stay.
    void Set(std::int32_t year);
    void Reset();
    std::int32_t GetAdmit(std::int32_t level) const;
    std::int32_t GetUniv(std::int32_t id) const;
    // "<year>-<year+1>学年高考成绩"
    std::string GetName() const;

    void Init() override { Reset(); }
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

private:
    std::int32_t _year = -1;
    bool _first = false;
    HTestState _state = HTestState::None;
    std::vector<std::int32_t> _score_rank;
    std::map<std::int32_t, std::int32_t> _score_dict;
    Base::OrderedMap<std::int32_t, std::int32_t> _admit_dict;
    std::map<std::int32_t, std::int32_t> _univ_dict;
};

// Contest awards of a class: contest id -> awards.
class CTestData : public BasicInfo {
public:
    void AddCount(std::int32_t award_id, std::int32_t count);
    std::int32_t GetCount(std::int32_t award_id) const;
    const std::map<std::int32_t, std::int32_t>& AwardDict() const { return _award_dict; }
    void Reset() { _award_dict.clear(); }

    void Init() override { Reset(); }
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

private:
    std::map<std::int32_t, std::int32_t> _award_dict;
};

class GradeInfo : public CommonInfo {
public:
    // Both hooks are empty, so a class year does not subscribe to the clock.
    explicit GradeInfo(SchoolInfo& school, std::int32_t index = 0) : CommonInfo(school, false), _grade_index(index) {}

    std::int32_t GradeIndex() const { return _grade_index; }
    Data::ScoreData& ScoreData() { return _score_data; }
    const Data::ScoreData& ScoreData() const { return _score_data; }
    Data::HTestData& HTestData() { return _htest_data; }
    const Data::HTestData& HTestData() const { return _htest_data; }
    Data::CTestData& CTestData() { return _ctest_data; }
    const Data::CTestData& CTestData() const { return _ctest_data; }
    const std::map<std::int32_t, StudentData>& LevelDict() const { return _level_dict; }
    float DayStudy() const { return _day_study; }
    float DayQualt() const { return _day_qualt; }
    float DayEmotn() const { return _day_emotn; }

    std::int32_t TotalCount() const;
    // How many more students may join the class: a class holds no more than a saved one may, as
    // the exams and placements run once per student.
    std::int32_t Room() const;
    std::int32_t GetLevelCount(std::int32_t level) const;
    std::int32_t GetLevelSkill(std::int32_t level, StudentSkill skill) const;
    std::int32_t GetChoseCount(std::int32_t level, StudentSkill skill) const { return GetLevelSkill(level, skill); }
    std::int32_t GetSkillCount(StudentSkill skill) const;
    bool AppendStudent(std::int32_t level, StudentSkill skill, std::int32_t count);
    bool RemoveStudent(std::int32_t level, StudentSkill skill, std::int32_t count);
    bool UpgradeStudent(std::int32_t level, std::int32_t next_level, StudentSkill skill, std::int32_t count);
    bool ChangeStudent(std::int32_t level, StudentSkill src_skill, StudentSkill tar_skill, std::int32_t count);

    float GetQualtPoint() const { return _qualt_point; }
    void SetQualtPoint(float value) { _qualt_point = value; }
    void UpdQualtPoint(float value, bool is_day);
    float GetEmotnPoint() const { return _emotn_point; }
    void SetEmotnPoint(float value) { _emotn_point = value; }
    void UpdEmotnPoint(float value, bool is_day);
    // Levels and skill ids that neither Reset seeded nor a load added read as 0; updating one adds it.
    float GetTotalStudy(std::int32_t level) const { return PointOf(_all_study_dict, level); }
    float GetUnuseStudy(std::int32_t level) const { return PointOf(_use_study_dict, level); }
    void UseStudyPoint(std::int32_t level, float value);
    void UpdStudyPoint(float value, bool is_day);
    float GetSkillPoint(std::int32_t id) const { return PointOf(_skill_dict, id); }
    void SetSkillPoint(std::int32_t id, float value) { _skill_dict[id] = value; }
    void UpdSkillPoint(std::int32_t id, float value);
    void ResetDayInfo();

    void HighTestBegin() { _htest_data.SetState(HTestState::In); }
    void HighTestEnd() { _htest_data.SetState(HTestState::Over); }
    void GenerateScore(std::int32_t id, std::int32_t year, std::int32_t grade);
    void GenerateScore(std::int32_t year);
    bool GenerateUniv();
    const Conf::StudentEmotn* GetEmotnConf(std::int32_t grade) const;
    static const Conf::ScoreRandom* GetScoreConf(std::int32_t level, std::int32_t value);
    // Enters score into a best-ten list kept in descending order.
    static void GenerateRank(std::vector<std::int32_t>& list, std::int32_t score);

    void Reset();
    void Init() override;
    void Init(const Base::Table* table) override;
    void Pack(Base::JsonWriter& out) const override;

private:
    static float PointOf(const std::map<std::int32_t, float>& dict, std::int32_t key)
    {
        auto it = dict.find(key);
        return it != dict.end() ? it->second : 0.0f;
    }
    struct MoodShift {
        std::int32_t down = 0;
        std::int32_t up = 0;
    };
    MoodShift GetMoodShift(std::int32_t grade) const;
    // One student's score: a draw over r's range moved by the mood shift, both ends included.
    static std::int32_t DrawScore(const Conf::ScoreRandom& r, MoodShift shift);
    StudentData& LevelRecord(std::int32_t level);
    StudentData* FindLevel(std::int32_t level);
    const StudentData* FindLevel(std::int32_t level) const;

    std::int32_t _grade_index = 0;
    Data::ScoreData _score_data;
    Data::HTestData _htest_data;
    Data::CTestData _ctest_data;
    std::map<std::int32_t, StudentData> _level_dict;
    float _qualt_point = 0.0f;
    float _emotn_point = 0.0f;
    float _day_study = 0.0f;
    float _day_qualt = 0.0f;
    float _day_emotn = 0.0f;
    std::map<std::int32_t, float> _all_study_dict;
    std::map<std::int32_t, float> _use_study_dict;
    std::map<std::int32_t, float> _skill_dict;
};

} // namespace Velmora::Data
