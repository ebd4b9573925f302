#include "Scripts/Data/EnrollInfo.h"

#include <algorithm>
#include <string>

#include "Scripts/Base/HashCodeTool.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/SchoolInfo.h"

namespace Velmora::Data {

using Base::WrapAdd;
using Base::WrapMul;
using Base::WrapSub;

namespace {

std::int32_t Rounded(float ratio) { return Base::ToInt32(static_cast<double>(ratio) + 0.5); }

// The ratio is the planned count over the expected intake. The plan screen caps the plan at the
// expected intake, which is never below "EnrollMin", so a fraction never exceeds 1; an earlier
// build saved the ratio in percent, which with the shipped intakes is always above 1. A load reads
// its form twice, so a percent above 100 would be divided on each read and drift over later saves
// (150 read as 0.015): it is refused. Any ratio up to 100 reads the same on every later load (a
// percent read once is a fraction of at most 1), one below 0 as saved.
void LoadRatio(const Base::Table& table, float& ratio)
{
    SavedForm::Load(table, "ratio", ratio);
    SavedForm::Require(ratio <= 100.0f, "enrolment ratio " + Base::FloatText(ratio) + " is above 100");
    if (ratio > 1.0f) ratio = ratio / 100.0f;
}

// A campaign's waves and the transfers of its class look up the enrolment rows of the school level
// the campaign started at, which its record keeps when it ends: without a row each of their days
// would fail, as the school's own level would.
void LoadSchoolLevel(const Base::Table& table, const char* key, std::int32_t& level)
{
    SavedForm::Load(table, key, level);
    SavedForm::RequireRow(Conf().SchoolLevels, level, "enrolment school level");
}

// A draw from the parameters min_key to max_key, both included.
std::int32_t Countdown(const char* min_key, const char* max_key)
{
    return Conf::ConfManager::Random(Conf().SchoolParam(min_key), WrapAdd(Conf().SchoolParam(max_key), 1));
}

} // namespace

// --- EnrollData ---

std::int32_t EnrollData::Ratio() const { return Rounded(_ratio); }

std::int32_t EnrollData::Percent() const { return Rounded(_ratio * 100.0f); }

void EnrollData::Init(const Base::Table* table)
{
    Reset();
    if (table == nullptr) return;
    LoadRatio(*table, _ratio);
    SavedForm::Load(*table, "charge", _charge);
    SavedForm::Load(*table, "spend", _spend);
    LoadSchoolLevel(*table, "level", _level);
    SavedForm::Load(*table, "repute", _repute);
}

void EnrollData::Pack(Base::JsonWriter& out) const
{
    out.OpenObject();
    out.Member("charge", _charge);
    out.Member("level", _level);
    out.Member("ratio", _ratio);
    out.Member("repute", _repute);
    out.Member("spend", _spend);
    out.CloseObject();
}

// --- EnrollInfo: campaign ---

std::int32_t EnrollInfo::EnrollRatio() const { return Rounded(_enroll_ratio); }

void EnrollInfo::StartEnroll(std::int32_t cost, std::int32_t charge, std::int32_t count, float ratio)
{
    _plan_count = count;
    _enroll_ratio = ratio;
    _enroll_charge = charge;
    _enroll_cost = cost;
    _enroll_flag = true;
    _enroll_times = 0;
    _enroll_fee = 0;
    _enroll_count = 0;
    _enroll_state = 0;
    _students.clear();
    _school_level = School().Level();
    _school_repute = School().Repute();
}

void EnrollInfo::EnrollStat() { _enroll_state = Countdown("EnrollCDMin", "EnrollCDMax"); }

void EnrollInfo::EnrollStat(const std::map<std::int32_t, std::int32_t>& students, std::int32_t total_fee,
                            std::int32_t count)
{
    if (!_enroll_flag) return;
    _enroll_count = WrapAdd(_enroll_count, count);
    _enroll_times = WrapAdd(_enroll_times, 1);
    _enroll_fee = WrapAdd(_enroll_fee, total_fee);
    for (const auto& [level, n] : students) _students[level] = WrapAdd(_students[level], n);
    EnrollStat();
}

void EnrollInfo::Refile(EnrollData& data) const
{
    data.SetCharge(_enroll_charge);
    data.SetSpend(_enroll_cost);
    data.SetLevel(_school_level);
    data.SetRepute(_school_repute);
}

void EnrollInfo::StopEnroll()
{
    // Records move back one key; the oldest drops out.
    for (std::int32_t key = 2; key >= 1; --key) {
        auto it = _enroll_datas.find(key);
        if (it == _enroll_datas.end()) continue;
        EnrollData data = it->second;
        Refile(data);
        _enroll_datas.erase(it);
        _enroll_datas.insert_or_assign(key + 1, data);
    }
    EnrollData latest;
    latest.SetRatioF(_enroll_ratio);
    Refile(latest);
    _enroll_datas.insert_or_assign(1, latest);

    _plan_count = 0;
    _enroll_ratio = 0.0f;
    _enroll_flag = false;
    _enroll_state = -1;
    _enroll_count = 0;
    _enroll_times = 0;
    _enroll_fee = 0;
    _students.clear();
}

void EnrollInfo::TransferStat() { _transfer_state = Countdown("TransferCDMin", "TransferCDMax"); }

// --- EnrollInfo: class sizes ---

const EnrollData* EnrollInfo::GradeEnroll(std::int32_t grade) const
{
    auto it = _enroll_datas.find(grade);
    return it != _enroll_datas.end() ? &it->second : nullptr;
}

std::int32_t EnrollInfo::GradePlan(std::int32_t grade) const
{
    const EnrollData* data = GradeEnroll(grade);
    if (data == nullptr) return 0;
    const std::int32_t n = Conf().CalcEnrollCount(data->Level(), data->Charge(), data->Spend(), data->Repute());
    const std::int32_t p = Base::WrapDiv(WrapMul(n, data->Percent()), 100);
    return std::max(p, Conf().SchoolParam("EnrollMin"));
}

std::int32_t EnrollInfo::GradeTarget(std::int32_t grade, bool flag) const
{
    const EnrollData* own = GradeEnroll(grade);
    if (own == nullptr) return 0;
    const std::int32_t capacity = School().HardwareInfo().StudentCapacity();
    const std::int32_t repute = flag ? School().Repute() : _school_repute;
    const std::int32_t n = Conf().CalcEnrollCount(_school_level, _enroll_charge, _enroll_cost, repute);
    const std::int32_t min = Conf().SchoolParam("EnrollMin");
    std::int32_t total = 0;
    float weights = 0.0f;
    std::int32_t result = 0;
    float weight = 0.0f;
    for (const auto& [key, data] : _enroll_datas) {
        const float ratio = data.RatioF();
        const std::int32_t d = Base::ToInt32(ratio * static_cast<float>(n));
        const bool full = d >= min;
        total = WrapAdd(total, full ? d : min);
        if (full) weights = weights + ratio;
        if (key == grade) {
            result = full ? d : min;
            weight = full ? ratio : 0.0f;
        }
    }
    // Capacity -1: no required building limits the school, so nobody is over.
    if (capacity < 0) return result;
    const std::int32_t free = WrapSub(capacity, _plan_count);
    if (total > free && weights != 0.0f)
        result = WrapSub(result, Base::ToInt32(weight * static_cast<float>(WrapSub(total, free)) / weights));
    return result;
}

// --- EnrollInfo: hooks and saved form ---

void EnrollInfo::Dayhandle()
{
    if (_enroll_state > 0) --_enroll_state;
    if (_transfer_state > 0) --_transfer_state;
}

void EnrollInfo::Reset()
{
    _plan_count = 0;
    _enroll_ratio = 0.0f;
    _enroll_charge = 0;
    _enroll_cost = 0;
    _school_level = 1;
    _school_repute = 0;
    _enroll_flag = false;
    _enroll_state = -1;
    _enroll_count = 0;
    _enroll_times = 0;
    _enroll_fee = 0;
    _transfer_state = 0;
    _students.clear();
    _enroll_datas.clear();
}

void EnrollInfo::Init(const Base::Table* table)
{
    Reset();
    if (table == nullptr) return;
    using SavedForm::Load;
    // The school loads its own level and repute before its parts.
    _school_level = School().Level();
    _school_repute = School().Repute();
    Load(*table, "pcount", _plan_count);
    LoadRatio(*table, _enroll_ratio);
    Load(*table, "charge", _enroll_charge);
    Load(*table, "cost", _enroll_cost);
    Load(*table, "flag", _enroll_flag);
    Load(*table, "state", _enroll_state);
    Load(*table, "count", _enroll_count);
    Load(*table, "times", _enroll_times);
    Load(*table, "fee", _enroll_fee);
    Load(*table, "transfer", _transfer_state);
    LoadSchoolLevel(*table, "slevel", _school_level);
    Load(*table, "srepute", _school_repute);
    Base::HashCodeTool::Decode(SavedForm::SubTable(*table, "student"), _students);
    if (const Base::Table* datas = SavedForm::SubTable(*table, "datas")) {
        for (const auto& [key, value] : datas->items()) {
            const auto record = Base::ParseInt32(key);
            if (!record) throw Base::ValueError("saved campaign key \"" + key + "\" is not an integer");
            EnrollData data;
            data.Init(value.is_object() ? &value : nullptr);
            _enroll_datas.insert_or_assign(*record, data);
        }
    }
}

void EnrollInfo::Pack(Base::JsonWriter& out) const
{
    out.OpenObject();
    out.Member("charge", _enroll_charge);
    out.Member("cost", _enroll_cost);
    out.Member("count", _enroll_count);
    out.Key("datas");
    out.IntKeyed(_enroll_datas, [&](const EnrollData& data) { data.Pack(out); });
    out.Member("fee", _enroll_fee);
    out.Member("flag", _enroll_flag);
    out.Member("pcount", _plan_count);
    out.Member("ratio", _enroll_ratio);
    out.Member("slevel", _school_level);
    out.Member("srepute", _school_repute);
    out.Member("state", _enroll_state);
    out.Key("student");
    Base::HashCodeTool::Write(out, _students);
    out.Member("times", _enroll_times);
    out.Member("transfer", _transfer_state);
    out.CloseObject();
}

} // namespace Velmora::Data
