// The tables that ship in res/Config: they load, pass the registry check, and every text takes
// exactly the values its reader passes, so no player ever sees a raw "{3}" or a missing figure.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Engine/Resources.h"
#include "RootGuard.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Conf/ConfCheck.h"
#include "Scripts/Conf/ConfError.h"
#include "Scripts/Conf/ConfManager.h"

namespace {

using Velmora::Conf::ConfError;
using Velmora::Conf::ConfManager;

const std::filesystem::path kRes = std::filesystem::path(VELMORA_SOURCE_DIR) / "res";

// A text shown as it stands: any brace would reach the screen.
constexpr int kRaw = -1;

struct Scan {
    std::set<int> used;
    // A placeholder written twice: the reader fills each value once, so a repeat doubles a name.
    bool repeated = false;
    bool malformed = false;
    bool braces = false;
};

// The placeholders of a format text: "{n}" or "{n:fmt}"; "{{" and "}}" are literal braces.
Scan ScanFormat(const std::string& text)
{
    Scan s;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '{' && c != '}') continue;
        s.braces = true;
        if (i + 1 < text.size() && text[i + 1] == c) {
            ++i;
            continue;
        }
        if (c == '}') {
            s.malformed = true;
            continue;
        }
        std::size_t j = i + 1;
        int index = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') index = index * 10 + (text[j++] - '0');
        const bool digits = j > i + 1;
        if (j < text.size() && text[j] == ':')
            while (j < text.size() && text[j] != '}' && text[j] != '{') ++j;
        if (!digits || j >= text.size() || text[j] != '}') {
            s.malformed = true;
            continue;
        }
        if (!s.used.insert(index).second) s.repeated = true;
        i = j;
    }
    return s;
}

// What is wrong with a text whose reader passes `values` values (kRaw: shown unformatted).
// `all` asks that every value be shown; otherwise a subset is enough.
std::string FormatFault(const std::string& text, int values, bool all = true)
{
    const Scan s = ScanFormat(text);
    if (values == kRaw || values == 0) return s.braces ? "holds braces but is read without values" : "";
    if (s.malformed) return "has a malformed placeholder";
    if (s.repeated) return "fills a placeholder twice";
    for (int i : s.used)
        if (i >= values) return "uses {" + std::to_string(i) + "} of only " + std::to_string(values) + " values";
    if (all)
        for (int i = 0; i < values; ++i)
            if (!s.used.count(i)) return "leaves out {" + std::to_string(i) + "}";
    return "";
}

class ShippedData : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root_.emplace(kRes);
        ConfManager::Reset();
        try {
            ConfManager::Instance().Init();
        } catch (const ConfError& e) {
            load_error_ = e.what();
        }
    }

    static void TearDownTestSuite() { root_.reset(); }

    void SetUp() override { ASSERT_EQ(load_error_, "") << "the shipped tables do not load"; }

    static const ConfManager& Conf() { return ConfManager::Instance(); }

    static bool ClipShipped(const std::string& name)
    {
        return !name.empty() && std::filesystem::exists(kRes / "Sound" / (name + ".ogg"));
    }

    static std::string load_error_;
    static std::optional<RootGuard> root_;
};

std::string ShippedData::load_error_;
std::optional<RootGuard> ShippedData::root_;

TEST_F(ShippedData, PassesTheRegistryCheck)
{
    const std::vector<std::string> breaches = Velmora::Conf::CheckConfiguration(Conf());
    std::ostringstream all;
    for (const std::string& b : breaches) all << "\n  " << b;
    EXPECT_TRUE(breaches.empty()) << breaches.size() << " breaches:" << all.str();
}

// Per event: the values its handler formats into the content and the captions it binds
// (L left, M middle, R right, S spare1). Rows whose texts the handler takes from elsewhere
// still carry texts; those must then show no placeholder.
struct PopupUse {
    const char* key;
    int values;
    const char* buttons;
};

const PopupUse kPopups[] = {
    {"LevelUp", 3, "M"},           {"LevelDown", 4, "M"},           {"EnrollStart", kRaw, "M"},
    {"EnrollWork", 3, "LR"},       {"EnrollStop", 6, "M"},          {"IntiEmployStart", kRaw, "M"},
    {"IntiEmployWork", 6, "LMR"},  {"IntiEmployStop", kRaw, "M"},   {"HeadEmployStart", kRaw, "M"},
    {"HeadEmployWork", 6, "LMR"},  {"HeadEmployStop", kRaw, "M"},   {"SelfEmployStart", kRaw, "M"},
    {"SelfEmployWork", 4, "LMR"},  {"SelfEmployStop", kRaw, "M"},   {"TrainEmployStart", kRaw, "M"},
    {"TrainEmployWork", 3, "LMR"}, {"TrainEmployStop", kRaw, "M"},  {"FirstTeachStart", 14, "M"},
    {"FirstTeachStop", 2, "M"},    {"SecondTeachStart", 12, "M"},   {"SecondTeachStop", 2, "M"},
    {"TeacherRecom", 3, "LR"},     {"TeacherRetire", 5, "M"},       {"BuildAging", kRaw, "LR"},
    {"ThingAppear", kRaw, ""},     {"ThingResult", kRaw, ""},       {"StudyUpWork", 1, "M"},
    {"StudyDownWork", 1, "M"},     {"FirstTransferIn", 8, "LR"},    {"FirstTransferOut", 7, "M"},
    {"SecondTransferIn", 9, "LR"}, {"SecondTransferOut", 8, "LMR"}, {"HighTestBegin", 7, "M"},
    {"HighTestEnd", 2, "M"},       {"HighTestScore", 2, "M"},       {"HighTestResult", 2, "M"},
    {"HighTestFirst", 4, "LMR"},   {"HighTestElite", 3, "M"},       {"HighTestBonus", 1, "LMR"},
    {"HighTestSpread", 1, "LMR"},  {"OrganBonus", 1, "M"},          {"ActiveAsk", kRaw, ""},
    {"ActiveHold", kRaw, ""},      {"ContestBegin", 5, "M"},        {"ContestEnd", 5, "M"},
    {"FixedSponsor", 3, "M"},      {"MedalIssue", 1, "M"},          {"StoryAppear", 1, "M"},
    {"ExpendAdd", 2, "M"},         {"ExpendWarn", 1, "LMR"},        {"ExpendPay", 7, "LRS"},
    {"Examine", kRaw, ""},         {"ExamineBonus", 2, "LMR"},
};

TEST_F(ShippedData, PopupTextsFitTheirHandlers)
{
    EXPECT_EQ(std::size(kPopups), 53u);
    for (const PopupUse& use : kPopups) {
        SCOPED_TRACE(use.key);
        const auto* row = Conf().PopupMsgs.find(use.key);
        ASSERT_NE(row, nullptr) << "no popup_msg row";
        const auto& msg = **row;
        EXPECT_FALSE(msg.title.empty());
        EXPECT_EQ(FormatFault(msg.content, use.values), "") << msg.content;
        const std::string buttons = use.buttons;
        EXPECT_EQ(buttons.find('L') != std::string::npos, !msg.left.empty()) << "left caption";
        EXPECT_EQ(buttons.find('M') != std::string::npos, !msg.middle.empty()) << "middle caption";
        EXPECT_EQ(buttons.find('R') != std::string::npos, !msg.right.empty()) << "right caption";
        EXPECT_EQ(buttons.find('S') != std::string::npos, !msg.spare1.empty()) << "spare1 caption";
        // An unknown clip still stops the music until the next one.
        EXPECT_TRUE(ClipShipped(msg.sound)) << "sound \"" << msg.sound << "\"";
    }
}

TEST_F(ShippedData, PromptTextsFitTheirReaders)
{
    const std::pair<const char*, int> keys[] = {
        {"MoneyLess", kRaw},   {"BudgetGood", 3},    {"BudgetBad", 2},     {"RankPrompt", 3},    {"RankShow", 1},
        {"UploadPrompt1", 0},  {"UploadPrompt2", 0}, {"SeekDesc", 2},      {"SeekError1", 0},    {"SeekError2", 0},
        {"PayError1", 0},      {"PayError3", 0},     {"SponsorError1", 0}, {"SponsorError2", 0}, {"SponsorSelect2", 1},
        {"DisableSponsor", 0}, {"TeachGrowLess", 1}, {"TeacherWarn", 1},   {"HardwareWarn1", 1}, {"HardwareWarn2", 0},
    };
    for (const auto& [key, values] : keys) {
        SCOPED_TRACE(key);
        const std::string* text = Conf().PromptKeys.find(key);
        ASSERT_NE(text, nullptr) << "no prompt_key row";
        EXPECT_EQ(FormatFault(*text, values), "") << *text;
    }

    struct InfoUse {
        std::string key;
        int values;
        std::string buttons;
    };
    std::vector<InfoUse> infos = {
        {"HardwareAllRenew", 1, "LMR"}, {"HardwareUp", 4, "LMR"},  {"HardwareRenew", 4, "LMR"},
        {"HardwareDestroy", 3, "LMR"},  {"HardwareLess", 1, "M"},  {"LevelLimit", 1, "M"},
        {"ExitUnsaved", kRaw, "LMR"},   {"TeachLimit", kRaw, "M"}, {"LoanLimit", kRaw, "M"},
        {"TeacherFire", 4, "LMR"},      {"TeacherLess1", 1, "M"},  {"TeacherLess2", 2, "M"},
    };
    for (const auto& [id, item] : Conf().EmployItems)
        if (item->prompt) infos.push_back({*item->prompt, 1, "LR"});
    for (const auto& [id, policy] : Conf().SchoolPolicy2s)
        if (policy->show != 0 && policy->prompt) infos.push_back({*policy->prompt, kRaw, "LR"});
    for (const auto& [id, club] : Conf().SchoolCorpors) infos.push_back({club->prompt, 2, "LR"});

    for (const InfoUse& use : infos) {
        SCOPED_TRACE(use.key);
        const auto* row = Conf().PromptInfos.find(use.key);
        ASSERT_NE(row, nullptr) << "no prompt_info row";
        const auto& info = **row;
        EXPECT_FALSE(info.title.empty());
        EXPECT_EQ(FormatFault(info.content, use.values), "") << info.content;
        for (const char b : use.buttons) {
            const std::string& caption = b == 'L' ? info.left : b == 'M' ? info.middle : info.right;
            EXPECT_FALSE(caption.empty()) << "caption " << b;
        }
    }
}

TEST_F(ShippedData, GuideAndTickerTexts)
{
    ASSERT_FALSE(Conf().GuideMsgs.empty());
    int step = 0;
    for (const auto& [key, guide] : Conf().GuideMsgs) {
        EXPECT_EQ(key, ++step) << "guide steps run from 1 without gaps, in file order";
        EXPECT_EQ(FormatFault(guide->msg, 1, false), "") << guide->msg;
    }
    // The ticker cycles its lines all year round, so none may speak of one season's weather.
    const char* seasonal[] = {"春季", "夏季", "秋季", "冬季", "春天", "夏天", "秋天", "冬天", "冷空气", "寒潮",
                              "严寒", "降温", "降雪", "下雪", "高温", "酷暑", "炎热", "中暑", "添衣"};
    bool shown = false;
    for (const auto& tip : Conf().PromptMsgs) {
        shown = shown || tip->show != 0;
        EXPECT_EQ(FormatFault(tip->info, kRaw), "") << tip->info;
        for (const char* word : seasonal)
            EXPECT_EQ(tip->info.find(word), std::string::npos) << "names a season (" << word << "): " << tip->info;
    }
    EXPECT_TRUE(shown) << "the ticker needs a row with show set";
}

// The policy confirmation shows its text as it stands: the text itself must tell the price the
// confirmation takes and how long the policy lasts.
TEST_F(ShippedData, PolicyPromptsNameTheirPriceAndDays)
{
    for (const auto& [id, policy] : Conf().SchoolPolicy2s) {
        if (policy->show == 0 || !policy->prompt) continue;
        SCOPED_TRACE(*policy->prompt);
        const auto* row = Conf().PromptInfos.find(*policy->prompt);
        ASSERT_NE(row, nullptr);
        const std::string& content = (*row)->content;
        EXPECT_NE(content.find(Velmora::Base::CommonTool::ValueToCStr(policy->cost)), std::string::npos) << content;
        const std::string days = policy->day > 0 ? std::to_string(policy->day) + "天" : std::string("长期");
        EXPECT_NE(content.find(days), std::string::npos) << content;
    }
}

// A student incident's name is the level's name, an adjective ("优等"): the text makes it a noun.
bool StudentNamesAreNouns(const std::string& text)
{
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + 3))
        if (text.compare(at + 3, std::string("生").size(), "生") != 0) return false;
    return true;
}

// The values a random incident's texts receive, by family (id / 100) and by whether it names
// people: the appearance always gets the amount last; the outcome gets only the names.
TEST_F(ShippedData, IncidentTextsFitTheirFamily)
{
    ASSERT_FALSE(Conf().ThingItems.empty());
    for (const auto& [id, item] : Conf().ThingItems) {
        SCOPED_TRACE("thing " + std::to_string(id));
        const int family = id / 100;
        ASSERT_TRUE(family >= 1 && family <= 6) << "this id never appears";
        const bool people = (family == 1 && item->count >= 1) || (family == 2 && item->count > 0);
        const int names = family == 1 && people ? 1 : family == 2 && people ? 2 : family == 3 ? 1 : 0;
        EXPECT_EQ(FormatFault(item->desc, names + 1), "") << item->desc;
        if (family == 1 && people) {
            EXPECT_TRUE(StudentNamesAreNouns(item->desc)) << item->desc;
        }
        EXPECT_NE(item->use_money, 0) << "the text shows the amount, so it must be one";
        EXPECT_FALSE(item->handle_left.empty());
        EXPECT_FALSE(item->handle_right.empty());
        EXPECT_TRUE(ClipShipped(item->sound)) << "sound \"" << item->sound << "\"";

        bool named_outcome = false;
        const auto* choices = Conf().ThingResult2s.find(id);
        ASSERT_NE(choices, nullptr) << "no outcome at all";
        for (const auto& [handle, rows] : *choices)
            for (const auto& r : rows) {
                SCOPED_TRACE("result " + std::to_string(r->rid));
                EXPECT_EQ(FormatFault(r->desc, names == 0 ? kRaw : names, false), "") << r->desc;
                if (family == 1 && people) {
                    EXPECT_TRUE(StudentNamesAreNouns(r->desc)) << r->desc;
                }
                EXPECT_FALSE(r->middle.empty());
                EXPECT_TRUE(ClipShipped(r->sound)) << "sound \"" << r->sound << "\"";
                named_outcome = named_outcome || !ScanFormat(r->desc).used.empty();
            }
        // The stored names are cleared when the keep days run out; an outcome due later would
        // show its placeholders raw.
        if (named_outcome && family != 3) {
            for (const auto& band : Conf().ThingAppears.Get(id))
                EXPECT_GE(band->keep_down, band->result_up) << "keep days shorter than the result delay";
        }
    }
}

// The values an activity's ask and hold texts receive depend on its type (school-wide,
// students', teachers', holiday); the not-held text is always shown as it stands.
TEST_F(ShippedData, ActivityTextsFitTheirType)
{
    ASSERT_FALSE(Conf().SchoolActives.empty());
    const int ask_values[] = {2, 3, 1, kRaw};
    const int hold_values[] = {3, 3, kRaw, kRaw};
    for (const auto& [id, active] : Conf().SchoolActives) {
        SCOPED_TRACE("activity " + std::to_string(id));
        ASSERT_TRUE(active->type >= 0 && active->type <= 3) << "an unknown type ends its popups at once";
        EXPECT_EQ(FormatFault(active->ask_desc, ask_values[active->type]), "") << active->ask_desc;
        EXPECT_EQ(FormatFault(active->hold_desc, hold_values[active->type]), "") << active->hold_desc;
        EXPECT_EQ(FormatFault(active->nhold_desc, kRaw), "") << active->nhold_desc;
        for (const std::string* caption :
             {&active->ask_left, &active->ask_middle, &active->ask_right, &active->hold_middle})
            EXPECT_FALSE(caption->empty());
        EXPECT_EQ(active->nhold_desc.empty(), active->nhold_middle.empty()) << "a not-held text needs its caption";
        for (const std::string* sound : {&active->hold_sound, &active->nhold_sound})
            EXPECT_TRUE(sound->empty() || ClipShipped(*sound)) << "sound \"" << *sound << "\"";
        EXPECT_FALSE(active->ask_month == active->hold_month && active->ask_day == active->hold_day)
            << "on one day only the ask is posted, so it would never be held";
    }
}

int MonthDay(int month, int day) { return month * 100 + day; }

// The registry check covers keys, firing days and the examination steps; these are the calendar
// facts the popups' wording rests on.
TEST_F(ShippedData, WindowsFollowTheSchoolYear)
{
    const auto window = [](const std::string& key) {
        for (const auto& f : Conf().TriggerFixeds)
            if (f->key == key) return f;
        throw ConfError("no trigger_fixed row " + key);
    };
    const auto first = window("FirstTeach");
    const auto second = window("SecondTeach");
    const int opening = MonthDay(first->begin_month, first->begin_day);
    // The popups name the school year: the first term closes and the second opens in the
    // calendar year after the first term opened, and the second closes before the next opening.
    EXPECT_LT(first->end_month, first->begin_month);
    EXPECT_LT(second->begin_month, first->begin_month);
    EXPECT_LT(MonthDay(second->end_month, second->end_day), opening);

    // A new game opens on 1 July inside no window: an enrolment window that opened earlier
    // would give the first year no campaign.
    const auto enroll = window("Enroll");
    EXPECT_GE(MonthDay(enroll->begin_month, enroll->begin_day), MonthDay(7, 1));
    EXPECT_LT(MonthDay(enroll->end_month, enroll->end_day), opening);
    // The first transfer window names each class by the year it is about to enter.
    const auto transfer = window("FirstTransfer");
    EXPECT_GT(MonthDay(transfer->begin_month, transfer->begin_day), MonthDay(second->begin_month, second->begin_day));
    EXPECT_LT(MonthDay(transfer->end_month, transfer->end_day), opening);
}

// The score screen labels each band by its two bounds, so the bands are closed; every score an
// exam can draw (each score row widened by the largest mood shifts) must still fall in one.
TEST_F(ShippedData, ScoreBandsHoldEveryScoreAnExamDraws)
{
    int lowest_shift = 0;
    int highest_shift = 0;
    for (const auto& [grade, rows] : Conf().StudentEmotns)
        for (const auto& row : rows) {
            lowest_shift = std::min(lowest_shift, row->down_change);
            highest_shift = std::max(highest_shift, row->up_change);
        }
    int lowest = std::numeric_limits<int>::max();
    int highest = std::numeric_limits<int>::min();
    for (const auto& [level, rows] : Conf().ScoreRandoms)
        for (const auto& row : rows) {
            const int span = row->score_up - row->score_down;
            lowest = std::min(lowest, row->score_down + span * lowest_shift / 100);
            highest = std::max(highest, row->score_up + span * highest_shift / 100);
        }
    ASSERT_FALSE(Conf().StudentScores.empty());
    EXPECT_LE(Conf().StudentScores.front()->down, lowest);
    EXPECT_GE(Conf().StudentScores.back()->up, highest);
}

} // namespace
