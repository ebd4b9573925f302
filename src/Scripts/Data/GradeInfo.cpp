/*
 * Holds a class's students by level, its study, quality, mood and skill points and its exam
 * records, and turns them into exam scores and university places. A level's study total picks a
 * score range, the class's mood shifts that range, and one score per student is drawn, counted
 * into bands and offered to a best-ten list. The exam with an id projects the study total forward;
 * the one that takes just a year uses it as it stands and also counts admissions. GenerateUniv
 * works from those admission counts, so it must run after that exam, and it pays for places with
 * quality points. The records save themselves with Pack and come back through Init, which bounds
 * the counts that later drive loops.
 */
#include "Scripts/Data/GradeInfo.h"

#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Data {

using Base::HashCodeTool;
using Base::WrapAdd;
using Base::WrapDiv;
using Base::WrapMul;
using Base::WrapSub;

namespace {

// The first band in file order that holds value; nullptr when none does.
template <typename Row, typename Low, typename High>
const Row* FirstBand(const Conf::RecordList<Row>& rows, std::int32_t value, Low low, High high)
{
    // Both ends are inclusive: where two bands share an edge value, the earlier row wins, so the
    // order of the rows matters.
    for (const auto& row : rows)
        if (low(*row) <= value && value <= high(*row)) return row.get();
    return nullptr;
}

// A score that no band holds is dropped, so the band counts can add up to less than the number of
// students who sat the exam.
void CountScoreBand(std::map<std::int32_t, std::int32_t>& dict, std::int32_t score)
{
    const auto* band = FirstBand(
        Conf().StudentScores, score, [](const auto& r) { return r.down; }, [](const auto& r) { return r.up; });
    if (band != nullptr) dict[band->id] = WrapAdd(dict[band->id], 1);
}

// Gives bands without any student an entry of 0. It also overwrites existing counts, so it has to
// run before the first CountScoreBand of an exam.
void SeedScoreBands(std::map<std::int32_t, std::int32_t>& dict)
{
    for (const auto& row : Conf().StudentScores) dict[row->id] = 0;
}

// Shared by GenerateRank and DecodeRank, so that a restored list has the same limit as one built
// in play.
constexpr std::size_t kRankSize = 10;

// The cut keeps the front of the list, which is where GenerateRank puts the highest scores.
void DecodeRank(const Base::Table& table, std::vector<std::int32_t>& rank)
{
    HashCodeTool::Decode(SavedForm::SubList(table, "scorerank"), rank);
    // A best-ten list: the exams keep no more, and a longer saved one would have the score screens
    // build a row for each of its entries (as many as the save's text holds).
    if (rank.size() > kRankSize) rank.resize(kRankSize);
}

void DecodeMap(const Base::Table& table, std::string_view key, std::map<std::int32_t, std::int32_t>& dict)
{
    HashCodeTool::Decode(SavedForm::SubTable(table, key), dict);
}

} // namespace

// --- ScoreData ---

void ScoreData::Set(std::int32_t id, std::int32_t year)
{
    // Empties the old results together with the new id and year, so one exam's scores cannot mix
    // with the next one's.
    _id = id;
    _year = year;
    _score_rank.clear();
    _score_dict.clear();
}

void ScoreData::Init(const Base::Table* table)
{
    Reset();
    if (table == nullptr) return;
    SavedForm::Load(*table, "id", _id);
    SavedForm::Load(*table, "year", _year);
    DecodeRank(*table, _score_rank);
    DecodeMap(*table, "scoredict", _score_dict);
}

void ScoreData::Pack(Base::JsonWriter& out) const
{
    // Members are written in alphabetical key order, as in the other Pack methods here. The keys
    // must match the ones Init reads.
    out.OpenObject();
    out.Member("id", _id);
    out.Key("scoredict");
    HashCodeTool::Write(out, _score_dict);
    out.Key("scorerank");
    HashCodeTool::Write(out, _score_rank);
    out.Member("year", _year);
    out.CloseObject();
}

// --- HTestData ---

void HTestData::Set(std::int32_t year)
{
    // Leaves _first and _state alone, so a new exam year does not change how far the class has
    // come; Reset covers those two.
    _year = year;
    _score_dict.clear();
    _score_rank.clear();
    _admit_dict.clear();
    _univ_dict.clear();
}

void HTestData::Reset()
{
    // Year -1 marks a record without an exam.
    Set(-1);
    _first = false;
    _state = HTestState::None;
}

std::int32_t HTestData::GetAdmit(std::int32_t level) const
{
    const std::int32_t* n = _admit_dict.find(level);
    return n != nullptr ? *n : 0;
}

std::int32_t HTestData::GetUniv(std::int32_t id) const
{
    auto it = _univ_dict.find(id);
    return it != _univ_dict.end() ? it->second : 0;
}

std::string HTestData::GetName() const
{
    // The name spans a school year: 2024 gives "2024-2025" before the suffix.
    return std::to_string(_year) + "-" + std::to_string(WrapAdd(_year, 1)) + "学年高考成绩";
}

void HTestData::Init(const Base::Table* table)
{
    Reset();
    if (table == nullptr) return;
    SavedForm::Load(*table, "year", _year);
    SavedForm::Load(*table, "first", _first);
    // Any other state stays as saved: the class then neither grows nor counts as past its exam.
    std::int32_t state = static_cast<std::int32_t>(_state);
    SavedForm::Load(*table, "state", state);
    _state = static_cast<HTestState>(state);
    DecodeRank(*table, _score_rank);
    DecodeMap(*table, "scoredict", _score_dict);
    // A saved object keeps no member order; restored levels enumerate by level.
    // Placement runs once per admitted student, so the saved counts are bounded; a count below 1
    // places nobody and is taken as saved.
    std::map<std::int32_t, std::int32_t> admits;
    DecodeMap(*table, "admitdict", admits);
    SavedForm::SavedCounts counts("admissions");
    // The temporary map is sorted, so levels are entered in ascending order while the one budget
    // is shared among them all.
    for (const auto& [level, count] : admits) _admit_dict.set(level, counts.Take(count));
    DecodeMap(*table, "univdict", _univ_dict);
    // Once the class has graduated, its placements weigh in the school's history by their
    // university's row: one without a row fails that sum, and with it every later first term
    // (where a current class graduates) and the load of every later save.
    for (const auto& [id, students] : _univ_dict) SavedForm::RequireRow(Conf().StudentUnivs, id, "university");
}

void HTestData::Pack(Base::JsonWriter& out) const
{
    out.OpenObject();
    out.Key("admitdict");
    // Copied into a sorted map first, so the saved text does not depend on the order in which the
    // levels were entered.
    const std::map<std::int32_t, std::int32_t> admits(_admit_dict.begin(), _admit_dict.end());
    HashCodeTool::Write(out, admits);
    out.Member("first", _first);
    out.Key("scoredict");
    HashCodeTool::Write(out, _score_dict);
    out.Key("scorerank");
    HashCodeTool::Write(out, _score_rank);
    out.Member("state", static_cast<std::int32_t>(_state));
    out.Key("univdict");
    HashCodeTool::Write(out, _univ_dict);
    out.Member("year", _year);
    out.CloseObject();
}

// --- CTestData ---

void CTestData::AddCount(std::int32_t award_id, std::int32_t count)
{
    // An award not counted before starts from 0.
    _award_dict[award_id] = WrapAdd(_award_dict[award_id], count);
}

std::int32_t CTestData::GetCount(std::int32_t award_id) const
{
    auto it = _award_dict.find(award_id);
    return it != _award_dict.end() ? it->second : 0;
}

void CTestData::Init(const Base::Table* table)
{
    Reset();
    if (table == nullptr) return;
    DecodeMap(*table, "awarddict", _award_dict);
}

void CTestData::Pack(Base::JsonWriter& out) const
{
    out.OpenObject();
    out.Key("awarddict");
    HashCodeTool::Write(out, _award_dict);
    out.CloseObject();
}

// --- GradeInfo: students ---

StudentData* GradeInfo::FindLevel(std::int32_t level)
{
    // A plain lookup that creates nothing, so queries and removals on an unknown level leave the
    // class as it was. LevelRecord is the one that creates.
    auto it = _level_dict.find(level);
    return it != _level_dict.end() ? &it->second : nullptr;
}

const StudentData* GradeInfo::FindLevel(std::int32_t level) const
{
    auto it = _level_dict.find(level);
    return it != _level_dict.end() ? &it->second : nullptr;
}

// A new record is built with its level as the constructor argument; an existing one comes back
// untouched.
StudentData& GradeInfo::LevelRecord(std::int32_t level) { return _level_dict.try_emplace(level, level).first->second; }

std::int32_t GradeInfo::TotalCount() const
{
    std::int32_t total = 0;
    for (const auto& [level, data] : _level_dict) total = WrapAdd(total, data.Count());
    return total;
}

std::int32_t GradeInfo::Room() const
{
    // Summed in 64 bits: a 32-bit total could wrap to a small or negative number and report room
    // that the class does not have.
    std::int64_t heads = 0;
    for (const auto& [level, data] : _level_dict) heads += data.Heads();
    return SavedForm::RoomLeft(heads);
}

std::int32_t GradeInfo::GetLevelCount(std::int32_t level) const
{
    const StudentData* data = FindLevel(level);
    return data != nullptr ? data->Count() : 0;
}

std::int32_t GradeInfo::GetLevelSkill(std::int32_t level, StudentSkill skill) const
{
    const StudentData* data = FindLevel(level);
    return data != nullptr ? data->GetStudent(skill) : 0;
}

std::int32_t GradeInfo::GetSkillCount(StudentSkill skill) const
{
    std::int32_t total = 0;
    for (const auto& [level, data] : _level_dict) total = WrapAdd(total, data.GetStudent(skill));
    return total;
}

bool GradeInfo::AppendStudent(std::int32_t level, StudentSkill skill, std::int32_t count)
{
    // Checked before LevelRecord, so a refused count does not leave an empty level behind.
    if (count <= 0) return false;
    return LevelRecord(level).AppendStudent(skill, count);
}

bool GradeInfo::RemoveStudent(std::int32_t level, StudentSkill skill, std::int32_t count)
{
    StudentData* data = FindLevel(level);
    if (count <= 0 || data == nullptr) return false;
    return data->RemoveStudent(skill, count);
}

bool GradeInfo::UpgradeStudent(std::int32_t level, std::int32_t next_level, StudentSkill skill, std::int32_t count)
{
    StudentData* data = FindLevel(level);
    // Removal comes first and decides the move: if the source level refuses, nothing is added to
    // the next one, so students are not duplicated.
    if (count <= 0 || data == nullptr || !data->RemoveStudent(skill, count)) return false;
    LevelRecord(next_level).AppendStudent(skill, count);
    return true;
}

bool GradeInfo::ChangeStudent(std::int32_t level, StudentSkill src_skill, StudentSkill tar_skill, std::int32_t count)
{
    StudentData* data = FindLevel(level);
    if (src_skill == tar_skill || count <= 0 || data == nullptr) return false;
    return data->ChangeStudent(src_skill, tar_skill, count);
}

// --- GradeInfo: points ---

void GradeInfo::UpdQualtPoint(float value, bool is_day)
{
    _qualt_point = _qualt_point + value;
    // The day's figure is replaced, not added to. A change outside the daily growth moves the
    // total but not this figure.
    if (is_day) _day_qualt = value;
}

void GradeInfo::UpdEmotnPoint(float value, bool is_day)
{
    _emotn_point = _emotn_point + value;
    if (is_day) _day_emotn = value;
}

void GradeInfo::UseStudyPoint(std::int32_t level, float value)
{
    // Spending lowers just the level's pool; the accumulated total in _all_study_dict stays as it
    // is.
    float& pool = _use_study_dict[level];
    pool = pool - value;
}

void GradeInfo::UpdStudyPoint(float value, bool is_day)
{
    if (is_day) _day_study = value;
    for (const auto& [key, row] : Conf().StudentLevels) {
        // The level learns study_rate percent of value, less a fixed study_balance. With rate 80,
        // balance 5 and value 50 that is 80 * 50 / 100 - 5 = 35; with value 5 it is 4 - 5 = -1, so
        // a weak day costs points.
        const float add = (static_cast<float>(row->study_rate) * value) / 100.0f - row->study_balance;
        _all_study_dict[row->level] = _all_study_dict[row->level] + add;
        // The total above is per student, the pool is for the whole level: a gain of 35 with 20
        // students adds 700 here, and a level without students gains nothing.
        _use_study_dict[row->level] = _use_study_dict[row->level] + add * static_cast<float>(GetLevelCount(row->level));
    }
}

void GradeInfo::UpdSkillPoint(std::int32_t id, float value)
{
    float& points = _skill_dict[id];
    points = points + value;
}

void GradeInfo::ResetDayInfo()
{
    // Clears the day's figures alone; the running totals they were added to remain.
    _day_study = 0.0f;
    _day_qualt = 0.0f;
    _day_emotn = 0.0f;
}

// --- GradeInfo: exams ---

const Conf::StudentEmotn* GradeInfo::GetEmotnConf(std::int32_t grade) const
{
    const auto* rows = Conf().StudentEmotns.find(grade);
    if (rows == nullptr) return nullptr;
    // The mood is cut to a whole number before the comparison, so 59.7 still falls in a band that
    // ends at 59 instead of in the gap before 60.
    return FirstBand(
        *rows, Base::ToInt32(_emotn_point), [](const auto& r) { return r.down_limit; },
        [](const auto& r) { return r.up_limit; });
}

const Conf::ScoreRandom* GradeInfo::GetScoreConf(std::int32_t level, std::int32_t value)
{
    // Callers must expect nullptr both for a level without score ranges and for points outside all
    // of its ranges; the exams skip such a level.
    const auto* rows = Conf().ScoreRandoms.find(level);
    if (rows == nullptr) return nullptr;
    return FirstBand(
        *rows, value, [](const auto& r) { return r.study_down; }, [](const auto& r) { return r.study_up; });
}

GradeInfo::MoodShift GradeInfo::GetMoodShift(std::int32_t grade) const
{
    const Conf::StudentEmotn* row = GetEmotnConf(grade);
    // Without a matching mood row the class gets a default MoodShift.
    if (row == nullptr) return {};
    return {row->down_change, row->up_change};
}

std::int32_t GradeInfo::DrawScore(const Conf::ScoreRandom& r, MoodShift shift)
{
    // The shifts are percentages of the range's width, not of the score. For 400 to 500 with down
    // 10 and up -5, low is 410 and high is 495. A positive up shift can lift the top past
    // score_up: up 10 gives 510.
    const std::int32_t span = WrapSub(r.score_up, r.score_down);
    const std::int32_t low = WrapAdd(r.score_down, WrapDiv(WrapMul(span, shift.down), 100));
    const std::int32_t high = WrapAdd(r.score_up, WrapDiv(WrapMul(span, shift.up), 100));
    // Random leaves out its upper bound, so 1 is added to make high itself possible.
    return Conf::ConfManager::Random(low, WrapAdd(high, 1));
}

void GradeInfo::GenerateRank(std::vector<std::int32_t>& list, std::int32_t score)
{
    // Relies on the list being sorted from high to low, so the back is the weakest entry. The size
    // test comes first, which keeps back() from being called on an empty list.
    if (list.size() >= kRankSize && score <= list.back()) return;
    // Behind the last entry that is greater than or equal to the score.
    auto pos = list.begin();
    while (pos != list.end() && *pos >= score) ++pos;
    // Equal scores keep their order of arrival: 80 put into 90, 80, 70 lands behind the first 80.
    // The list may hold eleven entries until the next line drops the last.
    list.insert(pos, score);
    if (list.size() > kRankSize) list.pop_back();
}

void GradeInfo::GenerateScore(std::int32_t id, std::int32_t year, std::int32_t grade)
{
    _score_data.Set(id, year);
    const MoodShift shift = GetMoodShift(grade);
    // Needs the dict that Set has just emptied, and must come before the draws below start
    // counting.
    SeedScoreBands(_score_data.ScoreDict());
    // Both the test id and the grade must have a configuration row, since the results are
    // dereferenced directly.
    const auto& test = *Conf().StudentTests.Get(id);
    const auto& g = *Conf().StudentGrades.Get(grade);
    // The projection lets an early test use the same score ranges as the final exam. With
    // grade_day 50, start_day 200 and total_day 1000, a total of 300 becomes 300 / 250 * 1000 =
    // 1200.
    for (const auto& [level, data] : _level_dict) {
        // The study points projected to the end of the school year from the day of the test.
        const float projected = GetTotalStudy(level) / static_cast<float>(WrapAdd(test.grade_day, g.start_day)) *
                                static_cast<float>(g.total_day);
        const Conf::ScoreRandom* r = GetScoreConf(level, Base::ToInt32(projected));
        // A level that no score range covers sits the exam without a score.
        if (data.Count() <= 0 || r == nullptr) continue;
        for (std::int32_t i = 0; i < data.Count(); ++i) {
            const std::int32_t score = DrawScore(*r, shift);
            CountScoreBand(_score_data.ScoreDict(), score);
            GenerateRank(_score_data.ScoreRank(), score);
        }
    }
}

void GradeInfo::GenerateScore(std::int32_t year)
{
    _htest_data.Set(year);
    // This exam uses the mood rows of grade 3 whatever the caller's situation; the other overload
    // takes the grade as an argument.
    const MoodShift shift = GetMoodShift(3);
    SeedScoreBands(_htest_data.ScoreDict());
    auto& admits = _htest_data.AdmitDict();
    // Levels that admit nobody are listed too, with 0.
    for (const auto& row : Conf().StudentAdmits) admits.set(row->level, 0);
    for (const auto& [level, data] : _level_dict) {
        // No projection here: the study total counts as it stands.
        const Conf::ScoreRandom* r = GetScoreConf(level, Base::ToInt32(GetTotalStudy(level)));
        if (data.Count() <= 0 || r == nullptr) continue;
        for (std::int32_t i = 0; i < data.Count(); ++i) {
            const std::int32_t score = DrawScore(*r, shift);
            CountScoreBand(_htest_data.ScoreDict(), score);
            const auto* admit = FirstBand(
                Conf().StudentAdmits, score, [](const auto& a) { return a.score_down; },
                [](const auto& a) { return a.score_up; });
            // A score outside all admission bands still counts in the score bands and the ranking,
            // but the student gets no admission and so no turn in GenerateUniv.
            if (admit != nullptr) admits[admit->level] = WrapAdd(admits[admit->level], 1);
            GenerateRank(_htest_data.ScoreRank(), score);
        }
    }
    const auto& rank = _htest_data.ScoreRank();
    if (!rank.empty()) {
        // Just the best score of the class is tried, since the ranking is sorted from high to low.
        const auto* first = FirstBand(
            Conf().StudentFirsts, rank.front(), [](const auto& f) { return f.score_down; },
            [](const auto& f) { return f.score_up; });
        // The draw runs from 0 to 99, so a rate of 30 succeeds in 30 of 100 cases, 0 cannot
        // succeed and 100 cannot fail.
        if (first != nullptr && Conf::ConfManager::Random(0, 100) < first->rate) _htest_data.SetFirst(true);
    }
    // Comes last, when the scores, admissions and first flag of this exam are in place.
    School().CalcPrestige();
}

bool GradeInfo::GenerateUniv()
{
    auto& univs = _htest_data.UnivDict();
    // Counts start again from 0, and universities that take nobody keep an entry.
    for (const auto& [id, row] : Conf().StudentUnivs) univs[row->id] = 0;
    bool placed = false;
    // The order of the levels matters: they draw on the same quality points, so earlier levels
    // choose while more are left.
    for (const auto& [level, count] : _htest_data.AdmitDict()) {
        const auto* rows = Conf().StudentUniv2s.find(level);
        if (rows == nullptr || count < 1) continue;
        for (std::int32_t i = 0; i < count; ++i) {
            // Each placement spends quality points, so the candidates are taken anew per student.
            std::vector<const Conf::StudentUniv*> candidates;
            std::int32_t total = 0;
            for (const auto& row : *rows) {
                // quality_limit is both the entry condition and the price paid below, so a
                // placement cannot take the points under 0. With 100 points and limits of 60 and
                // 30, choosing the first leaves 40, and the next student can get just the second.
                if (static_cast<float>(row->quality_limit) > _qualt_point) continue;
                candidates.push_back(row.get());
                total = WrapAdd(total, row->weight);
            }
            // No affordable university, or none with weight: the student stays unplaced. This also
            // keeps back() from being called on an empty list and Random from getting an empty
            // range.
            if (total < 1) continue;
            std::int32_t n = Conf::ConfManager::Random(0, total);
            const Conf::StudentUniv* chosen = candidates.back();
            // Weighted choice by walking the weights. With weights 5, 3 and 2 and n = 6, the first
            // is passed and leaves n = 1, which is below 3, so the second is chosen. The last
            // candidate is the fallback if the walk finds none.
            for (const Conf::StudentUniv* c : candidates) {
                if (n < c->weight) {
                    chosen = c;
                    break;
                }
                n -= c->weight;
            }
            univs[chosen->id] = WrapAdd(univs[chosen->id], 1);
            _qualt_point = _qualt_point - static_cast<float>(chosen->quality_limit);
            placed = true;
        }
    }
    // True as soon as one student was placed, even if others were not.
    return placed;
}

// --- GradeInfo: lifecycle ---

void GradeInfo::Reset()
{
    // Covers points and students; the exam records are reset by the Init methods, and the class
    // index is not touched.
    _qualt_point = 0.0f;
    _emotn_point = 0.0f;
    ResetDayInfo();
    _all_study_dict.clear();
    _use_study_dict.clear();
    _skill_dict.clear();
    _level_dict.clear();
    // Seeds a 0 for each configured level, so both study dicts list levels that have not gained
    // anything yet.
    for (const auto& [key, row] : Conf().StudentLevels) {
        _all_study_dict[row->level] = 0.0f;
        _use_study_dict[row->level] = 0.0f;
    }
    for (const auto& [key, row] : Conf().StudentSkinfos) _skill_dict[row->id] = 0.0f;
}

void GradeInfo::Init()
{
    Reset();
    _score_data.Init();
    _htest_data.Init();
    _ctest_data.Init();
}

void GradeInfo::Init(const Base::Table* table)
{
    Reset();
    if (table == nullptr) return;
    using SavedForm::Load;
    using SavedForm::SubTable;
    // Read before the students, because the label of their count budget below contains the index.
    Load(*table, "index", _grade_index);
    Load(*table, "qualt", _qualt_point);
    Load(*table, "emotn", _emotn_point);
    Load(*table, "day_study", _day_study);
    Load(*table, "day_qualt", _day_qualt);
    Load(*table, "day_emotn", _day_emotn);
    // An absent section arrives as a null table, which resets that exam record instead of keeping
    // old results.
    _score_data.Init(SubTable(*table, "score"));
    _htest_data.Init(SubTable(*table, "htest"));
    _ctest_data.Init(SubTable(*table, "ctest"));
    if (const Base::List* levels = SavedForm::SubList(*table, "leveldict")) {
        for (const Base::Value& element : *levels) {
            StudentData data;
            data.Init(element.is_object() ? &element : nullptr);
            // The key comes from the record itself, as the saved list carries none. If two entries
            // name the same level, the later one replaces the earlier.
            _level_dict.insert_or_assign(data.Level(), std::move(data));
        }
    }
    // The exams draw a score per student: the class as a whole stays within one bounded budget,
    // which play keeps (Room).
    SavedForm::SavedCounts counts("class " + std::to_string(_grade_index));
    // Runs after the whole list is read, so an entry replaced by a later duplicate uses up none of
    // the budget.
    for (auto& [level, data] : _level_dict) data.TakeCounts(counts);
    HashCodeTool::Decode(SubTable(*table, "all_study"), _all_study_dict);
    HashCodeTool::Decode(SubTable(*table, "use_study"), _use_study_dict);
    HashCodeTool::Decode(SubTable(*table, "skill"), _skill_dict);
    // A negative saved quality total is raised to 0, while the mood total is taken as saved.
    if (_qualt_point < 0.0f) _qualt_point = 0.0f;
}

void GradeInfo::Pack(Base::JsonWriter& out) const
{
    out.OpenObject();
    out.Key("all_study");
    HashCodeTool::Write(out, _all_study_dict);
    out.Key("ctest");
    _ctest_data.Pack(out);
    out.Member("day_emotn", _day_emotn);
    out.Member("day_qualt", _day_qualt);
    out.Member("day_study", _day_study);
    out.Member("emotn", _emotn_point);
    out.Key("htest");
    _htest_data.Pack(out);
    out.Member("index", _grade_index);
    out.Key("leveldict");
    // Written as a list without keys, because Init takes the level from each student record.
    out.OpenList();
    for (const auto& [level, data] : _level_dict) data.Pack(out);
    out.CloseList();
    out.Member("qualt", _qualt_point);
    out.Key("score");
    _score_data.Pack(out);
    out.Key("skill");
    HashCodeTool::Write(out, _skill_dict);
    out.Key("use_study");
    HashCodeTool::Write(out, _use_study_dict);
    out.CloseObject();
}

} // namespace Velmora::Data
