#pragma once
// The configuration registry: one process-wide object holding every balance value, level table,
// event definition and text, loaded once from the 60 tables "Config/<table>" and read-only after.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Conf/Containers.h"
#include "Scripts/Conf/EffectType.h"
#include "Scripts/Conf/EmployHead.h"
#include "Scripts/Conf/EmployInti.h"
#include "Scripts/Conf/EmployItem.h"
#include "Scripts/Conf/EmploySelf.h"
#include "Scripts/Conf/EmployTrain.h"
#include "Scripts/Conf/EnrollCharge.h"
#include "Scripts/Conf/EnrollRandom.h"
#include "Scripts/Conf/EnrollSpend.h"
#include "Scripts/Conf/EnrollTrans.h"
#include "Scripts/Conf/GuideMsg.h"
#include "Scripts/Conf/HardwareInit.h"
#include "Scripts/Conf/HardwareKind.h"
#include "Scripts/Conf/HtestBonus.h"
#include "Scripts/Conf/HtestSpread.h"
#include "Scripts/Conf/OrganBonus.h"
#include "Scripts/Conf/OrganiseFeel.h"
#include "Scripts/Conf/PopupMsg.h"
#include "Scripts/Conf/PrestigeRadio.h"
#include "Scripts/Conf/PromptInfo.h"
#include "Scripts/Conf/PromptMsg.h"
#include "Scripts/Conf/SchoolActive.h"
#include "Scripts/Conf/SchoolCorpor.h"
#include "Scripts/Conf/SchoolLevel.h"
#include "Scripts/Conf/SchoolLoan.h"
#include "Scripts/Conf/SchoolMoney.h"
#include "Scripts/Conf/SchoolMonth.h"
#include "Scripts/Conf/SchoolPolicy.h"
#include "Scripts/Conf/SchoolQualt.h"
#include "Scripts/Conf/SchoolRepute.h"
#include "Scripts/Conf/SchoolSponsor.h"
#include "Scripts/Conf/ScoreRandom.h"
#include "Scripts/Conf/StudentAdmit.h"
#include "Scripts/Conf/StudentCcalc.h"
#include "Scripts/Conf/StudentCtest.h"
#include "Scripts/Conf/StudentEmotn.h"
#include "Scripts/Conf/StudentFeel.h"
#include "Scripts/Conf/StudentFirst.h"
#include "Scripts/Conf/StudentGrade.h"
#include "Scripts/Conf/StudentLevel.h"
#include "Scripts/Conf/StudentMedal.h"
#include "Scripts/Conf/StudentScore.h"
#include "Scripts/Conf/StudentSkinfo.h"
#include "Scripts/Conf/StudentStory.h"
#include "Scripts/Conf/StudentTest.h"
#include "Scripts/Conf/StudentUniv.h"
#include "Scripts/Conf/TeachSubject.h"
#include "Scripts/Conf/TeacherFeel.h"
#include "Scripts/Conf/TeacherInit.h"
#include "Scripts/Conf/TeacherLevel.h"
#include "Scripts/Conf/TestBonus.h"
#include "Scripts/Conf/ThingAppear.h"
#include "Scripts/Conf/ThingItem.h"
#include "Scripts/Conf/ThingResult.h"
#include "Scripts/Conf/TriggerFixed.h"
#include "Scripts/Conf/TriggerPoint.h"

namespace Velmora::Conf {

class ConfManager {
public:
    // The process-wide registry, created empty on first use.
    static ConfManager& Instance();
    // Drops the process-wide registry so that the next Instance() is a fresh, empty one. For tests
    // that load several data sets in one process; records that readers still hold stay alive.
    static void Reset();

    ConfManager() = default;
    ConfManager(const ConfManager&) = delete;
    ConfManager& operator=(const ConfManager&) = delete;
    ConfManager& operator=(ConfManager&&) = default;

    // Loads the 60 tables in their fixed order. A table that fails raises ConfError naming the
    // resource, the row index and the key; the tables before it stay loaded, later ones empty.
    // Called once: a second call would append every list table again. After Preload(), the first
    // call takes the tables (and the error) the worker loaded instead, in place of this registry's.
    void Init();
    // Starts loading the tables on a worker thread, so that the process start reads them while the
    // window opens and the loading scene runs.
    static void Preload();
    // Loads the one table "Config/<table>" as Init loads it among the others, into this registry
    // (a table that attaches to an earlier one needs that one loaded first). ConfError when the
    // name is none of the 60 or the table fails.
    void InitTable(std::string_view table);

    // Lookups and draws; records returned are the registry's own.
    // Uniform in [min, max); min when max equals min.
    static int Random(int min, int max);
    // An age uniform over the level's min_age to max_age, both included.
    int RandomTeacherAge(int level) const;
    // The grades of StudentGrade2s, mixed by n swaps of two independently drawn positions.
    std::vector<int> RandomGradeList() const;
    // The subject ids of TeachSubjects in map order, mixed the same way.
    std::vector<int> RandomSubjectList() const;
    // Among the levels whose prestige_limit <= prestige, the highest level; nullptr when none.
    const SchoolLevel* GetSchoolLevel(int prestige) const;
    // The last repute band in file order that holds repute; nullptr when none.
    const SchoolRepute* GetSchoolRepute(int repute) const;
    // The level of GetSchoolRepute, 0 when no band holds repute.
    int GetSchoolReputeL(int repute) const;
    // The last feeling band in file order that holds feel; nullptr when none.
    const StudentFeel* GetStudentFeel(int feel) const;
    const TeacherFeel* GetTeacherFeel(int feel) const;
    const OrganiseFeel* GetOrganiseFeel(int feel) const;
    // The planned intake of an enrolment campaign, never below SchoolParams["EnrollMin"].
    int CalcEnrollCount(int level, int charge, int spend, int repute) const;

    // Named lookups that raise ConfError for a key the table lacks.
    int SchoolParam(const std::string& key) const { return SchoolParams.Get(key); }
    const std::string& PromptKey(const std::string& key) const { return PromptKeys.Get(key); }

    // The containers, in the registry's declared order. Public and read-only by convention.
    RecordList<PromptMsg> PromptMsgs;
    ConfMap<std::string, std::string> PromptKeys{"PromptKeys"};
    ConfMap<std::string, Ref<PromptInfo>> PromptInfos{"PromptInfos"};
    RecordList<TeacherInit> TeacherInits;
    RecordList<HardwareInit> HardwareInits;
    RecordList<TriggerFixed> TriggerFixeds;
    RecordList<TriggerPoint> TriggerPoints;
    ConfMap<int, Ref<EmployItem>> EmployItems{"EmployItems"};
    RecordList<EmployInti> EmployIntis;
    RecordList<EmployHead> EmployHeads;
    RecordList<EmploySelf> EmploySelfs;
    ConfMap<int, ConfMap<int, Ref<EmployTrain>>> EmployTrains{"EmployTrains"};
    ConfMap<int, RecordList<ScoreRandom>> ScoreRandoms{"ScoreRandoms"};
    ConfMap<int, RecordList<EnrollSpend>> EnrollSpends{"EnrollSpends"};
    ConfMap<int, RecordList<EnrollRandom>> EnrollRandoms{"EnrollRandoms"};
    ConfMap<int, RecordList<EnrollCharge>> EnrollCharges{"EnrollCharges"};
    ConfMap<int, Ref<EnrollTrans>> EnrollTranss{"EnrollTranss"};
    ConfMap<int, int> SchoolAreas{"SchoolAreas"};
    ConfMap<std::string, int> SchoolParams{"SchoolParams"};
    ConfMap<int, Ref<SchoolLevel>> SchoolLevels{"SchoolLevels"};
    ConfMap<int, ConfMap<int, Ref<SchoolPolicy>>> SchoolPolicys{"SchoolPolicys"};
    ConfMap<int, Ref<SchoolPolicy>> SchoolPolicy2s{"SchoolPolicy2s"};
    ConfMap<int, Ref<SchoolCorpor>> SchoolCorpors{"SchoolCorpors"};
    ConfMap<int, ConfMap<int, Ref<SchoolSponsor>>> SchoolSponsors{"SchoolSponsors"};
    RecordList<SchoolQualt> SchoolQualts;
    ConfMap<int, Ref<SchoolMonth>> SchoolMonths{"SchoolMonths"};
    RecordList<SchoolRepute> SchoolReputes;
    ConfMap<int, Ref<SchoolActive>> SchoolActives{"SchoolActives"};
    ConfMap<int, ConfMap<int, Ref<SchoolMoney>>> SchoolMoneys{"SchoolMoneys"};
    RecordList<SchoolLoan> SchoolLoans;
    ConfMap<int, Ref<TeacherLevel>> TeacherLevels{"TeacherLevels"};
    ConfMap<int, Ref<TeachSubject>> TeachSubjects{"TeachSubjects"};
    ConfMap<std::string, Ref<PopupMsg>> PopupMsgs{"PopupMsgs"};
    ConfMap<int, Ref<HardwareKind>> HardwareKinds{"HardwareKinds"};
    ConfMap<int, Ref<StudentLevel>> StudentLevels{"StudentLevels"};
    RecordList<StudentScore> StudentScores;
    RecordList<StudentAdmit> StudentAdmits;
    ConfMap<int, Ref<StudentUniv>> StudentUnivs{"StudentUnivs"};
    ConfMap<int, RecordList<StudentUniv>> StudentUniv2s{"StudentUniv2s"};
    RecordList<StudentFirst> StudentFirsts;
    ConfMap<int, Ref<StudentCtest>> StudentCtests{"StudentCtests"};
    ConfMap<int, ConfMap<int, Ref<StudentCcalc>>> StudentCcalcs{"StudentCcalcs"};
    ConfMap<int, Ref<StudentMedal>> StudentMedals{"StudentMedals"};
    ConfMap<int, Ref<StudentStory>> StudentStorys{"StudentStorys"};
    ConfMap<int, RecordList<StudentStory>> StudentStory2s{"StudentStory2s"};
    ConfMap<int, Ref<StudentSkinfo>> StudentSkinfos{"StudentSkinfos"};
    ConfMap<int, Ref<StudentGrade>> StudentGrades{"StudentGrades"};
    RecordList<StudentGrade> StudentGrade2s;
    ConfMap<int, RecordList<StudentEmotn>> StudentEmotns{"StudentEmotns"};
    ConfMap<int, Ref<StudentTest>> StudentTests{"StudentTests"};
    ConfMap<int, Ref<GuideMsg>> GuideMsgs{"GuideMsgs"};
    RecordList<PrestigeRadio> PrestigeRadios;
    ConfMap<int, Ref<PrestigeRadio>> PrestigeRadio2s{"PrestigeRadio2s"};
    ConfMap<int, Ref<ThingItem>> ThingItems{"ThingItems"};
    ConfMap<int, RecordList<ThingAppear>> ThingAppears{"ThingAppears"};
    ConfMap<int, Ref<ThingResult>> ThingResults{"ThingResults"};
    ConfMap<int, ConfMap<int, RecordList<ThingResult>>> ThingResult2s{"ThingResult2s"};
    ConfMap<int, Ref<HtestSpread>> HtestSpreads{"HtestSpreads"};
    ConfMap<int, Ref<TestBonus>> TestBonuss{"TestBonuss"};
    ConfMap<int, Ref<HtestBonus>> HtestBonuss{"HtestBonuss"};
    ConfMap<int, Ref<OrganBonus>> OrganBonuss{"OrganBonuss"};
    RecordList<StudentFeel> StudentFeels;
    RecordList<TeacherFeel> TeacherFeels;
    RecordList<OrganiseFeel> OrganiseFeels;

private:
    // The tables in their fixed order, into this registry.
    void Load();
    // Each table's name and step, in the order Load runs them.
    struct Step {
        std::string_view table;
        void (ConfManager::*load)();
    };
    static std::span<const Step> Steps();
    // One step per table, in the order Load runs them.
    void InitPromptMsg();
    void InitPromptKey();
    void InitPromptInfo();
    void InitTeacherInit();
    void InitHardwareInit();
    void InitTeacherLevel();
    void InitTeachSubject();
    void InitTeacherEffect();
    void InitPopupMsg();
    void InitHardwareKind();
    void InitHardwareLevel();
    void InitStudentLevel();
    void InitStudentScore();
    void InitStudentAdmit();
    void InitStudentUniv();
    void InitStudentFirst();
    void InitStudentCtest();
    void InitStudentCcalc();
    void InitStudentMedal();
    void InitStudentStory();
    void InitStudentSkinfo();
    void InitStudentGrade();
    void InitStudentEmotn();
    void InitStudentTest();
    void InitEmployItem();
    void InitEmployInti();
    void InitEmployHead();
    void InitEmploySelf();
    void InitEmployTrain();
    void InitScoreRandom();
    void InitEnrollSpend();
    void InitEnrollRandom();
    void InitEnrollCharge();
    void InitEnrollTrans();
    void InitSchoolArea();
    void InitSchoolParam();
    void InitSchoolLevel();
    void InitSchoolPolicy();
    void InitSchoolCorpor();
    void InitSchoolSponsor();
    void InitSchoolQualt();
    void InitSchoolMonth();
    void InitSchoolRepute();
    void InitSchoolActive();
    void InitSchoolMoney();
    void InitSchoolLoan();
    void InitTriggerFixed();
    void InitTriggerPoint();
    void InitGuideMsg();
    void InitPrestigeRadio();
    void InitThingItem();
    void InitThingAppear();
    void InitThingResult();
    void InitHtestSpread();
    void InitTestBonus();
    void InitHtestBonus();
    void InitOrganBonus();
    void InitStudentFeel();
    void InitTeacherFeel();
    void InitOrganiseFeel();

    static std::unique_ptr<ConfManager> _instance;
};

} // namespace Velmora::Conf

// The registry as the model and the simulation name it: their own namespaces hide the namespace
// Velmora::Conf, so Conf() there reads as "the configuration".
namespace Velmora::Data {
inline Conf::ConfManager& Conf() { return Conf::ConfManager::Instance(); }
} // namespace Velmora::Data

namespace Velmora::Event {
inline const Conf::ConfManager& Conf() { return Conf::ConfManager::Instance(); }
} // namespace Velmora::Event
