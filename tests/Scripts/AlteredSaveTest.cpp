// Saves altered outside the game, continued from the slot screen of the running shell. One that
// would make the game fail is refused as unreadable with the slot screen's warning and its reason
// logged, the game stays on the title, nothing of it is loaded, and every stored slot keeps its
// very bytes. One holding values that no rule reaches but the game can take plays on with them,
// is saved from the menu and continued again.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Code/Tool/SecretTool.h"
#include "Engine/Files.h"
#include "Engine/SaveWorker.h"
#include "Engine/Settings.h"
#include "Engine/TestDriver.h"
#include "GameControlFixture.h"
#include "OwnDataDirectory.h"
#include "PlayerHand.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/DataManager.h"
#include "Scripts/Event/ExpendHandler.h"
#include "Scripts/GameControl.h"
#include "Scripts/StageManager.h"

using Velmora::Base::List;
using Velmora::Base::Table;

namespace {

constexpr const char* ShippedKey = "c7esGInRBc6f8Mzz8wDfTPQwOJ6pzZnI";
constexpr const char* Slots = "Canvas/StartPanel/StartForm/SaveForm/";

Table StoredGame()
{
    std::ifstream in(std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/Scripts/fixtures/Save/SavedGame.json");
    return Velmora::Base::ParseJson(std::string(std::istreambuf_iterator<char>(in), {}));
}

// A text value that the save's text holds, in its place, as arrays nested kDeep levels deep: a
// table that deep cannot be built and written here, as writing it overflows the stack.
constexpr const char* kDeepMarker = "<nested arrays>";
constexpr std::size_t kDeep = 100000;

std::string Cipher(const Table& game)
{
    std::string text = Velmora::Base::WriteJson(game);
    const std::string marker = std::string("\"") + kDeepMarker + "\"";
    if (const std::size_t at = text.find(marker); at != std::string::npos)
        text.replace(at, marker.size(), std::string(kDeep, '[') + std::string(kDeep, ']'));
    return SecretTool::RijndaelEncrypt(text, ShippedKey);
}

// One alteration of the stored game and the reason its refusal gives; or, for the auto slot, the
// slot number its summary names instead.
struct Alteration {
    const char* what;
    std::function<void(Table&)> alter;
    const char* reason;
    std::optional<std::int32_t> autoSlot = std::nullopt;
};

void PrintTo(const Alteration& alteration, std::ostream* out) { *out << alteration.what; }

Table& CurrentClass(Table& game) { return game["school"]["student"]["curdict"]["1"]; }

Table& FirstLevel(Table& game) { return CurrentClass(game)["leveldict"][0]; }

// Empty classes under keys the school never gives, beside the stored game's class 1.
void OtherClasses(Table& game, std::size_t count)
{
    for (std::size_t n = 0; n < count; ++n)
        game["school"]["student"]["curdict"][std::to_string(100 + n)] = Table::object();
}

void PlacedIn(Table& grade, const char* university) { grade["htest"]["univdict"] = Table{{university, "1"}}; }

void Date(Table& game, int year, int month, int day)
{
    game["year"] = year;
    game["month"] = month;
    game["day"] = day;
}

const Alteration kAlterations[] = {
    {"SkillCountBeyondAPlacesBound",
     [](Table& g) {
         FirstLevel(g)["skilldict"] = Table{{"2", "100001"}};
     },
     "class 2 count 100001 is not within"},
    {"Month13", [](Table& g) { g["month"] = 13; }, "date 2-13-13 has no month or no date code"},
    {"Month0", [](Table& g) { g["month"] = 0; }, "date 2-0-13 has no month or no date code"},
    {"Day100", [](Table& g) { g["day"] = 100; }, "date 2-10-100 has no month or no date code"},
    {"NegativeYear", [](Table& g) { g["year"] = -1; }, "date -1-10-13 has no month or no date code"},
    {"YearPastTheCalendar", [](Table& g) { g["year"] = 214749; }, "date 214749-10-13 has no month or no date code"},
    // A date member that is there but no integer: the summary's date beside the save's school would
    // be half a restore.
    {"YearNotAnInteger", [](Table& g) { g["year"] = "二"; }, R"(saved key "year": cannot read "二")"},
    {"MonthAFraction", [](Table& g) { g["month"] = 10.5; }, R"(saved key "month": cannot read 10.5)"},
    {"DayAFlag", [](Table& g) { g["day"] = true; }, R"(saved key "day": cannot read true)"},
    {"TwoBillionStudents", [](Table& g) { FirstLevel(g)["count"] = 2000000000; },
     "class 2 count 2000000000 is not within"},
    {"FiftyMillionTeachers",
     [](Table& g) {
         g["school"]["teacher"]["teacher"] = List{Table{{"level", 1}, {"subject", 1}, {"count", 50000000}}};
     },
     "teaching staff count 50000000 is not within"},
    {"MoreTeachersThanAStaffHolds",
     [](Table& g) {
         const int most = Velmora::Data::SavedForm::kMaxCount;
         g["school"]["teacher"]["teacher"] = List{Table{{"level", 1}, {"subject", 1}, {"count", most}},
                                                  Table{{"level", 1}, {"subject", 2}, {"count", 1}}};
     },
     "teaching staff count 1 is not within [0, 0]"},
    // Nesting that deep would overflow the stack wherever the game writes, copies or compares the
    // value, so the reader refuses it wherever it stands.
    {"IncidentArgsNestedDeep",
     [](Table& g) {
         g["school"]["thing"]["thing"] =
             List{Table{{"id", 1}, {"keep_day", 3}, {"result_day", 2}, {"args", Table{{"handle", kDeepMarker}}}}};
     },
     "nests deeper than 64 levels"},
    {"EventArgsNestedDeep", [](Table& g) { g["eventmgr"]["uselist"][0]["args"]["info"] = kDeepMarker; },
     "nests deeper than 64 levels"},
    {"UnknownMemberNestedDeep", [](Table& g) { g["school"]["student"]["unknown"] = kDeepMarker; },
     "nests deeper than 64 levels"},
    {"MoreCurrentClassesThanASaveMay",
     [](Table& g) { OtherClasses(g, Velmora::Data::StudentInfo::kMaxCurClasses + 1); },
     "current classes under keys other than 0 to 3 number 65, more than a save may hold"},
    // Its placements count in the school's history once it has graduated, by the university's row.
    {"CurrentClassPlacedInAnUnknownUniversity", [](Table& g) { PlacedIn(CurrentClass(g), "9999"); },
     "saved university 9999 is not known"},
    {"PastClassPlacedInAnUnknownUniversity",
     [](Table& g) {
         Table past = CurrentClass(g);
         PlacedIn(past, "9999");
         g["school"]["student"]["hisdict"] = List{past};
     },
     "saved university 9999 is not known"},
    // The waves of a campaign and the transfers of its class look up the level's enrolment rows.
    {"CampaignOfAnUnknownSchoolLevel", [](Table& g) { g["school"]["enroll"]["slevel"] = 99; },
     "saved enrolment school level 99 is not known"},
    {"CampaignRecordOfAnUnknownSchoolLevel",
     [](Table& g) {
         g["school"]["enroll"]["datas"]["1"] = Table{{"level", 99}, {"ratio", 0.5}};
     },
     "saved enrolment school level 99 is not known"},
    {"SchoolNameOfMegabytes", [](Table& g) { g["school"]["name"] = std::string(DataManager::MaxStoredData, 'x'); },
     "bytes stored, more than a save may hold"},
    {"AutoSlotNamingSlot0", [](Table&) {}, "slot 0 is not listed", 0},
    {"AutoSlotNamingSlot4", [](Table&) {}, "slot 4 is not listed", 4},
    {"AutoSlotNamingSlot9", [](Table&) {}, "slot 9 is not listed", 9},
};

class AlteredSaveTest : public ShellTest::ShellSceneTest {
protected:
    void SetUp() override
    {
        ShellSceneTest::SetUp();
        Engine::Settings::SetInt(GameControl::AgreeFlagKey, 1);
        // The stored game in all three slots and the auto slot (tagged slot 2).
        DataManager earlier;
        const std::string text = Velmora::Base::WriteJson(StoredGame());
        const SavedGame game{std::make_shared<const std::string>(text), 2, 10, 13, "育才中学"};
        for (int slot = 1; slot <= DataManager::SlotCount; ++slot) {
            earlier.SetIdent(slot);
            ASSERT_TRUE(earlier.Save(game));
            if (slot == 2) {
                ASSERT_TRUE(earlier.SaveAuto(game));
            }
        }
        Engine::SaveWorker::Wait();
        ASSERT_NO_FATAL_FAILURE(Boot());
        ASSERT_TRUE(driver.Click("Canvas/StartPanel/StartForm/StartButton")) << driver.refusal();
        ASSERT_TRUE(driver.IsActive(Slots));
    }

    void TearDown() override
    {
        ShellSceneTest::TearDown();
        // The data folder stays the process's after the test: no slot files are left there.
        for (const char* file : {"AutoSave.txt", "Save1.txt", "Save2.txt", "Save3.txt"}) Engine::Files::Delete(file);
    }

    // Every slot's summary, data and file as stored.
    static std::map<std::string, std::string> Stored()
    {
        std::map<std::string, std::string> bytes;
        for (const char* key : {"AutoSave", "AutoData", "Save1", "Data1", "Save2", "Data2", "Save3", "Data3"})
            bytes[key] = Engine::Settings::GetString(key, "<none>");
        for (const char* file : {"AutoSave.txt", "Save1.txt", "Save2.txt", "Save3.txt"})
            bytes[file] = Engine::Files::Read(file).value_or("<none>");
        return bytes;
    }

    bool Logged(const std::string& reason) const
    {
        for (const auto& [level, line] : logged)
            if (level == Engine::LogLevel::Error && line.find(reason) != std::string::npos) return true;
        return false;
    }

    // Saves from the menu, leaves to the title and continues slot 2 from the slot screen: the
    // game comes back with its name, on the day it was saved.
    void SaveAndContinue(Player::PlayerHand& hand)
    {
        ASSERT_TRUE(hand.PressInMenu("系统", "保存游戏"));
        const Player::Date saved = hand.Today();
        const std::string name = StageManager::Instance->SchoolInfo().Name();
        ASSERT_TRUE(hand.PressInMenu("系统", "退出游戏"));
        if (hand.Shown("Canvas/StagePanel/ExitPrompt")) {
            ASSERT_TRUE(hand.PressCaption("Canvas/StagePanel/ExitPrompt/Dialog", "直接退出"));
        }
        ASSERT_TRUE(hand.WaitShown("Canvas/StartPanel/StartForm/StartButton"));
        ASSERT_TRUE(hand.Press("Canvas/StartPanel/StartForm/StartButton"));
        EXPECT_EQ(hand.Read(std::string(Slots) + "ListPanel/Slot2/Name"), name);
        ASSERT_TRUE(hand.Press(std::string(Slots) + "ListPanel/Slot2/Continue"));
        ASSERT_TRUE(hand.WaitShown("Canvas/StagePanel/TopBar")) << Lines();
        EXPECT_EQ(hand.SchoolName(), name);
        EXPECT_EQ(hand.Today(), saved);
    }

    // Continues slot 2 holding game.
    void Continue(const Table& game)
    {
        Engine::Settings::SetString("Data2", Cipher(game));
        ASSERT_TRUE(driver.Click(std::string(Slots) + "ListPanel/Slot2/Continue"));
        driver.StepFrames(1);
        ASSERT_TRUE(driver.IsActive("Canvas/StagePanel")) << Lines();
    }

    Engine::TestDriver driver{1.0f / 30};
};

TEST_F(AlteredSaveTest, TheStoredGameItselfContinues)
{
    ASSERT_TRUE(driver.Click(std::string(Slots) + "ListPanel/Slot2/Continue"));
    driver.StepFrames(1);
    EXPECT_TRUE(driver.IsActive("Canvas/StagePanel")) << Lines();
    ASSERT_NE(StageManager::Instance, nullptr);
    EXPECT_EQ(StageManager::Instance->SchoolInfo().Name(), "育才中学");
}

// February 29 of a leap year, also of a century divisible by 400, is a day of the calendar.
class LeapDayTest : public AlteredSaveTest, public ::testing::WithParamInterface<int> {};

TEST_P(LeapDayTest, AGameSavedOnFebruary29Continues)
{
    const int year = GetParam();
    Table game = StoredGame();
    Date(game, year, 2, 29);
    ASSERT_NO_FATAL_FAILURE(Continue(game));
    const auto& clock = StageManager::Instance->TimeManager();
    EXPECT_EQ(clock.CurrentYear(), year);
    EXPECT_EQ(clock.CurrentMonth(), 2);
    EXPECT_EQ(clock.CurrentDay(), 29);
}

INSTANTIATE_TEST_SUITE_P(Years, LeapDayTest, ::testing::Values(4, 400));

// Two alterations the queue and the trigger registry take in their stride: the event no handler
// takes is dropped with the queue's warning when its turn comes, and the trigger whose flag is no
// boolean text stays idle.
TEST_F(AlteredSaveTest, AnUnknownQueuedEventAndAFlagThatIsNoFlagStillLoad)
{
    Table game = StoredGame();
    game["eventmgr"]["uselist"][0]["name"] = "Nothing";
    game["eventpdr"]["flags"]["Enroll"] = "maybe";
    game["eventpdr"]["flags"]["Examine"] = "true";
    Engine::Settings::SetString("Data2", Cipher(game));

    ASSERT_TRUE(driver.Click(std::string(Slots) + "ListPanel/Slot2/Continue"));
    driver.StepFrames(2);
    EXPECT_TRUE(driver.IsActive("Canvas/StagePanel")) << Lines();
    ASSERT_NE(StageManager::Instance, nullptr);
    EXPECT_EQ(StageManager::Instance->SchoolInfo().Name(), "育才中学");
    EXPECT_FALSE(StageManager::Instance->EventProducer().GetEventTrigger("Enroll")->IsWork());
    EXPECT_TRUE(StageManager::Instance->EventProducer().GetEventTrigger("Examine")->IsWork());
    int warnings = 0;
    for (const auto& [level, line] : logged)
        warnings += level == Engine::LogLevel::Warn && line == "MsgManager:没有找到事件Nothing对应处理函数";
    EXPECT_EQ(warnings, 1) << Lines();
    EXPECT_EQ(StageManager::Instance->EventManager().QueueCount(), 0u);
}

class AlteredSaveRefusalTest : public AlteredSaveTest, public ::testing::WithParamInterface<Alteration> {};

TEST_P(AlteredSaveRefusalTest, IsRefusedWithItsReasonAndTouchesNoSlot)
{
    const Alteration& c = GetParam();
    const std::map<std::string, std::string> before = Stored();
    Table game = StoredGame();
    c.alter(game);
    const char* altered = c.autoSlot ? "AutoData" : "Data2";
    std::map<std::string, std::string> expected = before;
    const std::string& autoData = before.at("AutoData");
    expected[altered] =
        c.autoSlot ? std::to_string(*c.autoSlot) + " " + autoData.substr(autoData.find(' ') + 1) : Cipher(game);
    Engine::Settings::SetString(altered, expected[altered]);

    ASSERT_TRUE(driver.Click(std::string(Slots) + (c.autoSlot ? "AutoPanel/Continue" : "ListPanel/Slot2/Continue")));
    driver.StepFrames(1);
    EXPECT_TRUE(driver.IsActive(std::string(Slots) + "WarnPanel"));
    EXPECT_TRUE(driver.IsActive("Canvas/StartPanel"));
    EXPECT_FALSE(driver.IsActive("Canvas/StagePanel"));
    EXPECT_TRUE(Logged(c.reason)) << Lines();
    // Nothing of the refused game is kept.
    if (StageManager::Instance) {
        EXPECT_EQ(StageManager::Instance->SchoolInfo().Name(), "");
    }
    // The game runs on; no write of any slot follows.
    ASSERT_TRUE(driver.Click(std::string(Slots) + "WarnPanel/Box/Confirm"));
    driver.StepFrames(2);
    EXPECT_EQ(Stored(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AlteredSaveRefusalTest, ::testing::ValuesIn(kAlterations),
                         [](const ::testing::TestParamInfo<Alteration>& info) { return std::string(info.param.what); });

// One alteration of the stored game that the game takes, and what the restored game then holds.
struct Taken {
    const char* what;
    std::function<void(Table&)> alter;
    std::function<void(const Table& restored)> check;
};

void PrintTo(const Taken& taken, std::ostream* out) { *out << taken.what; }

// The value at the pointer replaced, and held as saved by the restored game.
Taken Kept(const char* what, const char* at, const Table& value)
{
    const Table::json_pointer where(at);
    return {what, [=](Table& g) { g[where] = value; },
            [=](const Table& restored) { EXPECT_EQ(restored.at(where), value); }};
}

// An area below "AreaInit" comes back raised by it.
Taken Area(const char* what, std::int32_t area)
{
    return {what, [=](Table& g) { g["school"]["area"] = area; },
            [=](const Table& restored) {
                const std::int32_t init = Velmora::Conf::ConfManager::Instance().SchoolParam("AreaInit");
                EXPECT_EQ(restored.at("school").at("area"), static_cast<std::int64_t>(area) + init);
            }};
}

// A date outside its month, or in year 0, comes back as saved; the clock rolls on from it. The
// school has the money for the months it plays to the day the test plays to.
Taken Dated(const char* what, int year, int month, int day)
{
    return {what,
            [=](Table& g) {
                Date(g, year, month, day);
                g["school"]["money"] = 1000000000000LL;
            },
            [=](const Table& restored) {
                EXPECT_EQ(restored.at("year"), year);
                EXPECT_EQ(restored.at("month"), month);
                EXPECT_EQ(restored.at("day"), day);
            }};
}

// A level holding more students of a skill than its count, with a move of them all queued: the
// move takes the level's count below 0 as the game plays on.
const Table kOverfullLevel = Table::parse(R"({"count":3,"level":2,"skilldict":{"0":"1000"}})");

const Taken kTaken[] = {
    {"SchoolMissing", [](Table& g) { g.erase("school"); },
     [](const Table& restored) {
         const Table& school = restored.at("school");
         EXPECT_EQ(school.at("name"), "");
         EXPECT_EQ(school.at("guide"), false);
         EXPECT_EQ(school.at("hardware").at("hardware"), List::array());
     }},
    Kept("EmptySchoolName", "/school/name", ""),
    Kept("MoneyAtThe64BitMinimum", "/school/money", std::numeric_limits<std::int64_t>::min()),
    Kept("MoneyFarBelowZero", "/school/money", -1000000000000LL),
    Area("NegativeArea", -5),
    Area("AreaAtThe32BitMinimum", std::numeric_limits<std::int32_t>::min()),
    Kept("UnknownStudentLevel", "/school/student/curdict/1/leveldict/1/level", 99),
    Kept("UnknownStudentSkill", "/school/student/curdict/1/leveldict/0/skilldict/99", "12"),
    Kept("NegativeSkillCount", "/school/student/curdict/1/leveldict/0/skilldict/2", "-12"),
    {"ClassKeyOutsideTheSchool",
     [](Table& g) { g["school"]["student"]["curdict"]["7"] = g["school"]["student"]["curdict"]["1"]; },
     [](const Table& restored) {
         const Table& classes = restored.at("school").at("student").at("curdict");
         EXPECT_EQ(classes.at("7"), classes.at("1"));
     }},
    Kept("ExamStateOutsideTheStates", "/school/student/curdict/1/htest/state", 5),
    Kept("NegativeAdmissions", "/school/student/curdict/1/htest/admitdict", Table{{"1", "-3"}}),
    Kept("HardwareStateOutsideTheStates", "/school/hardware/hardware/0/state", 9),
    Kept("BuildingNumberBelowOne", "/school/hardware/hardware/0/ident", -1),
    Kept("BuildingOfALevelTheTablesLack", "/school/hardware/hardware/0/level", 9),
    {"AgedBuildingOfAKindTheTablesLack",
     [](Table& g) {
         g["school"]["hardware"]["hardware"].push_back(
             Table{{"days", 0}, {"ident", 6}, {"kind", 99}, {"level", 1}, {"state", 4}, {"year", 1}});
     },
     [](const Table& restored) {
         const Table& items = restored.at("school").at("hardware").at("hardware");
         EXPECT_EQ(items.back().at("kind"), 99) << "kept, and saved after the kinds before it";
         EXPECT_EQ(items.back().at("state"), 4);
     }},
    Kept("NegativeEnrolmentRatio", "/school/enroll/ratio", -0.5),
    Kept("NegativeLevelCount", "/school/student/curdict/1/leveldict/0/count", -997),
    {"SkillCountAboveItsLevelsWithItsMoveQueued",
     [](Table& g) {
         FirstLevel(g) = kOverfullLevel;
         g["eventmgr"]["uselist"].push_back(
             Table{{"name", "StudyUpWork"},
                   {"args", Table{{"info", List{Table{{"grade", 1}, {"level", 2}, {"skill", 0}, {"count", 1000}}}}}}});
     },
     [](const Table& restored) {
         EXPECT_EQ(restored.at("school").at("student").at("curdict").at("1").at("leveldict").at(0), kOverfullLevel);
         EXPECT_EQ(restored.at("eventmgr").at("uselist").size(), 2u);
     }},
    Dated("Day0", 2, 9, 0),
    Dated("Day99", 2, 9, 99),
    Dated("February30", 2, 2, 30),
    Dated("April31", 2, 4, 31),
    // Dates after the day the game plays to: the game saves them as they stand.
    Dated("February29OfYear3", 3, 2, 29),
    Dated("February29OfYear100", 100, 2, 29),
    Dated("Day99AsSaved", 2, 10, 99),
    Dated("Year0", 0, 10, 13),
};

class AlteredSaveTakenTest : public AlteredSaveTest, public ::testing::WithParamInterface<Taken> {};

TEST_P(AlteredSaveTakenTest, PlaysOnIsSavedAndContinuesAgain)
{
    const Taken& c = GetParam();
    Table game = StoredGame();
    c.alter(game);
    ASSERT_NO_FATAL_FAILURE(Continue(game));
    c.check(Velmora::Base::ParseJson(*StageManager::Instance->PackData().text));

    Player::PlayerHand hand(driver);
    // A frugal principal, who declines every paid offer: playing on asks for no money.
    hand.reserve = std::numeric_limits<std::int64_t>::max();
    ASSERT_TRUE(hand.PlayUntil({2, 10, 20}));
    ASSERT_NO_FATAL_FAILURE(SaveAndContinue(hand));
    ASSERT_TRUE(hand.PlayUntil({2, 10, 27}));
    EXPECT_FALSE(AnyLogged(Engine::LogLevel::Error)) << Lines();
}

INSTANTIATE_TEST_SUITE_P(Cases, AlteredSaveTakenTest, ::testing::ValuesIn(kTaken),
                         [](const ::testing::TestParamInfo<Taken>& info) { return std::string(info.param.what); });

// A game holding as many classes under other keys as a save may, beside its class 1: the intake
// adds the class being recruited, and the game saved after it continues.
TEST_F(AlteredSaveTest, AGameAtTheCurrentClassBoundTakesItsIntakeIsSavedAndContinues)
{
    Table game = StoredGame();
    OtherClasses(game, Velmora::Data::StudentInfo::kMaxCurClasses);
    Date(game, 2, 7, 4);
    game["school"]["money"] = 1000000000000LL;
    ASSERT_NO_FATAL_FAILURE(Continue(game));

    Player::PlayerHand hand(driver);
    hand.reserve = std::numeric_limits<std::int64_t>::max();
    // The top bar shows the slot's date until the first day passes.
    ASSERT_TRUE(hand.PlayUntilPopup("招生开始"));
    ASSERT_TRUE(hand.Settle());
    EXPECT_EQ(hand.enrolPlans, 1);
    const auto& classes = StageManager::Instance->SchoolInfo().StudentInfo().CurDict();
    ASSERT_EQ(classes.size(), Velmora::Data::StudentInfo::kMaxCurClasses + 2);
    ASSERT_NO_FATAL_FAILURE(SaveAndContinue(hand));
    EXPECT_EQ(StageManager::Instance->SchoolInfo().StudentInfo().CurDict().size(),
              Velmora::Data::StudentInfo::kMaxCurClasses + 2);
}

// A queued hire naming a row the tables lack, and the failure its turn logs: the event is dropped
// before it hires anyone, and the game plays on and is saved and continued.
struct QueuedHire {
    const char* what;
    const char* event;
    const char* failure;
};

void PrintTo(const QueuedHire& hire, std::ostream* out) { *out << hire.what; }

class AlteredSaveHireTest : public AlteredSaveTest, public ::testing::WithParamInterface<QueuedHire> {};

TEST_P(AlteredSaveHireTest, IsDroppedOnceAndEverySaveContinues)
{
    const QueuedHire& c = GetParam();
    Table game = StoredGame();
    game["eventmgr"]["uselist"].push_back(Table::parse(c.event));
    ASSERT_NO_FATAL_FAILURE(Continue(game));

    Player::PlayerHand hand(driver);
    // Takes every free teacher offered, and no paid offer.
    hand.reserve = std::numeric_limits<std::int64_t>::max();
    hand.staff = std::numeric_limits<int>::max();
    ASSERT_TRUE(hand.PlayUntil({2, 10, 20}));
    ASSERT_NO_FATAL_FAILURE(SaveAndContinue(hand));
    ASSERT_TRUE(hand.PlayUntil({2, 10, 27}));
    std::vector<std::string> errors;
    for (const auto& [level, line] : logged)
        if (level == Engine::LogLevel::Error) errors.push_back(line);
    EXPECT_EQ(errors, std::vector<std::string>{c.failure}) << Lines();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlteredSaveHireTest,
    ::testing::Values(QueuedHire{"TrainingOfAnUnknownLevel",
                                 R"({"name":"TrainEmployWork","args":{"level":9,"subject":1,"wage":100,"count":3}})",
                                 "event TrainEmployWork failed: TeacherLevels has no key 9"},
                      QueuedHire{"RecommendationOfAnUnknownSubject",
                                 R"({"name":"TeacherRecom","args":{"level":2,"count":2,"info":{"1":"1","99":"2"}}})",
                                 "event TeacherRecom failed: TeachSubjects has no key 99"}),
    [](const ::testing::TestParamInfo<QueuedHire>& info) { return std::string(info.param.what); });

// Money below 0 from a save, with no loan running: each bill still has a way on. The first, which
// the money does not exceed, offers a loan that the loan screen grants; the bill is then paid, or,
// where the loan does not lift the money above it, ends in bankruptcy while the loan runs.
struct BelowNothing {
    const char* what;
    std::int64_t money;
    bool paid; // the loan lifts the money above the bills
};

void PrintTo(const BelowNothing& c, std::ostream* out) { *out << c.what; }

class AlteredSaveMoneyTest : public AlteredSaveTest, public ::testing::WithParamInterface<BelowNothing> {};

TEST_P(AlteredSaveMoneyTest, TheBillsFindAWayOn)
{
    const BelowNothing& c = GetParam();
    Table game = StoredGame();
    game["school"]["money"] = c.money;
    game["school"]["rest_loan"] = 0;
    game["school"]["month_loan"] = 0;
    ASSERT_NO_FATAL_FAILURE(Continue(game));

    Player::PlayerHand hand(driver);
    hand.reserve = std::numeric_limits<std::int64_t>::max();
    const std::string bill = "Canvas/StagePanel/PopupPanel/Dialog";
    const std::string loan = "Canvas/StagePanel/LoanPanel";
    ASSERT_TRUE(hand.PlayUntilPopup("月度账单"));
    EXPECT_EQ(hand.Today(), (Player::Date{2, 11, 3}));
    ASSERT_TRUE(hand.PressCaption(bill, "申请贷款"));
    ASSERT_TRUE(hand.Shown(loan));
    ASSERT_TRUE(hand.Press(loan + "/Body/ConfirmButton"));
    ASSERT_FALSE(hand.Shown(loan)) << "the loan was refused: " << hand.Read(loan + "/Body/PromptText");
    const Velmora::Data::SchoolInfo& school = StageManager::Instance->SchoolInfo();
    EXPECT_GT(school.RestLoan(), 0);
    if (!c.paid) {
        ASSERT_TRUE(hand.PressCaption(bill, Velmora::Event::ExpendPayHandler::BreakCaption));
        EXPECT_TRUE(hand.Shown("Canvas/StagePanel/OverPanel"));
        EXPECT_TRUE(school.Break());
        return;
    }
    ASSERT_TRUE(hand.PressCaption(bill, "支付"));
    const std::int32_t owed = school.RestLoan();
    ASSERT_TRUE(hand.PlayUntilPopup("月度账单"));
    EXPECT_EQ(hand.Today(), (Player::Date{2, 12, 3}));
    ASSERT_TRUE(hand.PressCaption(bill, "支付"));
    EXPECT_EQ(school.RestLoan(), owed - school.MonthLoan()) << "the loan runs on";
    ASSERT_TRUE(hand.PlayUntil({2, 12, 10}));
    EXPECT_FALSE(AnyLogged(Engine::LogLevel::Error)) << Lines();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AlteredSaveMoneyTest,
    ::testing::Values(BelowNothing{"MoneyOneBelowZero", -1, true},
                      BelowNothing{"MoneyAtThe64BitMinimum", std::numeric_limits<std::int64_t>::min(), false}),
    [](const ::testing::TestParamInfo<BelowNothing>& info) { return std::string(info.param.what); });

} // namespace
