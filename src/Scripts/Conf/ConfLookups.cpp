// The lookups and draws that the registry offers over its loaded tables.
#include <utility>

#include "Engine/Random.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"

namespace Velmora::Conf {
namespace {

// n swap steps, each of two positions drawn p first, then q. Not a uniform shuffle, but the mix
// the game has always used, so a seed replays the same lists.
std::vector<int> Mixed(std::vector<int> list)
{
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        const int p = ConfManager::Random(0, n);
        const int q = ConfManager::Random(0, n);
        std::swap(list.at(static_cast<std::size_t>(p)), list.at(static_cast<std::size_t>(q)));
    }
    return list;
}

// The last band in file order whose inclusive range holds value.
template <typename T>
const T* LastBand(const RecordList<T>& bands, int value, int T::*down, int T::*up)
{
    const T* found = nullptr;
    for (const auto& band : bands)
        if ((*band).*down <= value && value <= (*band).*up) found = band.get();
    return found;
}

// The row of a choice list for amount: the first exact match in file order; otherwise the highest
// amount below it, or the first row when every amount lies above (rows ascend by amount).
template <typename T>
const T& ChoiceRow(const RecordList<T>& rows, int amount, int T::*field, const std::string& container)
{
    const T* best = nullptr;
    for (const auto& row : rows) {
        const T& r = *row;
        if (!best || (best->*field < r.*field && r.*field < amount)) best = &r;
        if (r.*field == amount) {
            best = &r;
            break;
        }
    }
    if (!best) throw ConfError(container + " is empty");
    return *best;
}

} // namespace

int ConfManager::Random(int min, int max) { return Engine::Random::Range(min, max); }

int ConfManager::RandomTeacherAge(int level) const
{
    const TeacherLevel& row = *TeacherLevels.Get(level);
    return Random(row.min_age, Base::WrapAdd(row.max_age, 1));
}

std::vector<int> ConfManager::RandomGradeList() const
{
    std::vector<int> grades;
    grades.reserve(StudentGrade2s.size());
    for (const auto& g : StudentGrade2s) grades.push_back(g->grade);
    return Mixed(std::move(grades));
}

std::vector<int> ConfManager::RandomSubjectList() const
{
    std::vector<int> subjects;
    subjects.reserve(TeachSubjects.size());
    for (const auto& [id, subject] : TeachSubjects) subjects.push_back(id);
    return Mixed(std::move(subjects));
}

const SchoolLevel* ConfManager::GetSchoolLevel(int prestige) const
{
    const SchoolLevel* best = nullptr;
    int bestLevel = -1;
    for (const auto& [key, row] : SchoolLevels) {
        if (prestige < row->prestige_limit) continue;
        if (row->level > bestLevel) {
            best = row.get();
            bestLevel = row->level;
        }
    }
    return best;
}

const SchoolRepute* ConfManager::GetSchoolRepute(int repute) const
{
    return LastBand(SchoolReputes, repute, &SchoolRepute::down_repute, &SchoolRepute::up_repute);
}

int ConfManager::GetSchoolReputeL(int repute) const
{
    const SchoolRepute* band = GetSchoolRepute(repute);
    return band ? band->level : 0;
}

const StudentFeel* ConfManager::GetStudentFeel(int feel) const
{
    return LastBand(StudentFeels, feel, &StudentFeel::down_feel, &StudentFeel::up_feel);
}

const TeacherFeel* ConfManager::GetTeacherFeel(int feel) const
{
    return LastBand(TeacherFeels, feel, &TeacherFeel::down_feel, &TeacherFeel::up_feel);
}

const OrganiseFeel* ConfManager::GetOrganiseFeel(int feel) const
{
    return LastBand(OrganiseFeels, feel, &OrganiseFeel::down_feel, &OrganiseFeel::up_feel);
}

int ConfManager::CalcEnrollCount(int level, int charge, int spend, int repute) const
{
    const auto& charges = EnrollCharges.Get(level);
    const auto& spends = EnrollSpends.Get(level);
    const EnrollCharge& chargeRow =
        ChoiceRow(charges, charge, &EnrollCharge::charge, EnrollCharges.Name() + "[" + std::to_string(level) + "]");
    const EnrollSpend& spendRow =
        ChoiceRow(spends, spend, &EnrollSpend::spend, EnrollSpends.Name() + "[" + std::to_string(level) + "]");

    int ratio = spendRow.add_ratio;
    // First match here, unlike GetSchoolRepute: with disjoint bands both find the same one.
    for (const auto& band : SchoolReputes) {
        if (band->down_repute <= repute && repute <= band->up_repute) {
            ratio = Base::WrapAdd(ratio, band->enroll_add);
            break;
        }
    }
    int count = chargeRow.count;
    count = Base::WrapAdd(count, Base::WrapDiv(Base::WrapMul(ratio, count), 100));
    const int minimum = SchoolParam("EnrollMin");
    return count > minimum ? count : minimum;
}

} // namespace Velmora::Conf
