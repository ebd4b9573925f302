/*
 * Plays one school game by pressing popup buttons and calling the screen controls behind them, and
 * returns one row of figures per school year. Play sets up the shared configuration once per
 * process, then a Game builds the stage and Run steps it frame by frame. Popups go to Answer and
 * the first day of a month goes to Manage; both act by the chosen principal's policy. Begin opens
 * a row, the handlers add to its counters, and Close fills in the closing figures and stores it.
 * PayBill records the largest bill, which Affords later uses to judge spending.
 */
#include "BalanceGame.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>

#include "Engine/Application.h"
#include "Engine/Button.h"
#include "Engine/Dropdown.h"
#include "Engine/GameObject.h"
#include "Engine/InputField.h"
#include "Engine/Log.h"
#include "Engine/Random.h"
#include "Engine/Resources.h"
#include "Engine/Text.h"
#include "Scripts/Command/MonthBill.h"
#include "Scripts/Command/UpgradeHardware.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/HardwareInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/EmployControl.h"
#include "Scripts/EnrollControl.h"
#include "Scripts/GameComponents.h"
#include "Scripts/HbuildControl.h"
#include "Scripts/HdetailControl.h"
#include "Scripts/LoanControl.h"
#include "Scripts/StageManager.h"
#include "StageCanvas.h"

namespace Balance {

// BalanceRun matches its --principal value against these strings, so changing one changes the
// accepted argument. The "?" is reached only by a value outside the enum.
const char* Name(Principal principal)
{
    switch (principal) {
    case Principal::Sensible: return "sensible";
    case Principal::Careless: return "careless";
    case Principal::Passive: return "passive";
    }
    return "?";
}

namespace {

using Velmora::Conf::ConfManager;

// Subjects every school must cover (the optional arts last).
constexpr std::int32_t kCoveredSubjects = 13;

// Holds one game from construction to the end of Run. It works on the engine's global state, so
// two must not overlap. _root and _stage are borrowed pointers into the stage it built and are not
// deleted here.
class Game {
public:
    explicit Game(const Options& options) : _options(options)
    {
        // The engine is reset first because the components are registered and the stage is built
        // in it. The seed is set before prepare and Build, so random draws made in either already
        // come from it.
        Engine::Application::Reset();
        RegisterGameComponents();
        Engine::Random::SetSeed(options.seed);
        if (options.prepare) options.prepare();
        _root = StageCanvas::Build(0.000001f, 0.0f);
        _stage = _root->Find("Stage")->GetComponent<StageManager>();
        _stage->StartNew("育才中学", false);
        _stage->OnGuideCompleted();
    }
    ~Game() { Engine::Application::Reset(); }

    // Each pass checks for a stall and for bankruptcy, then answers an open popup, then handles a
    // new day, and last advances the engine. The current row is closed by whichever comes first: a
    // stall, bankruptcy or the next 1 July.
    std::vector<YearRow> Run()
    {
        const auto& clock = School().TimeManager();
        // No calendar day is -1, so the first frame in the Work state counts as a new day.
        std::int32_t last_day = -1;
        Begin();
        std::int64_t still = 0;
        for (std::int64_t frame = 0; frame < 400'000'000; ++frame) {
            // still counts the frames since the last new working day. At 1/30 s a frame, 20,000
            // frames are about 667 seconds of stepped time before the game counts as stuck.
            if (++still > 20'000) {
                Stalled();
                break;
            }
            // Bankruptcy is closed only here. The second test, after Answer, jumps back to this
            // one without stepping the engine again.
            if (School().Break()) {
                _row.bankrupt = true;
                Close();
                break;
            }
            if (_stage->State() == StageState::Popup && Active("PopupPanel")) Answer();
            if (School().Break()) continue;
            // Only the day of the month is compared, which is enough while no step skips a whole
            // month. Popup frames are not new days, so a popup that never closes lets still climb
            // to the stall limit.
            if (_stage->State() == StageState::Work && clock.CurrentDay() != last_day) {
                last_day = clock.CurrentDay();
                still = 0;
                _row.lowest = std::min(_row.lowest, School().Money());
                _row.students = std::max(_row.students, School().StudentInfo().TotalCount1());
                // A 1 July in the start year closes nothing, so a game begun in September of year
                // 1 ends its first row on 1 July of year 2. Begin runs before Manage, so what the
                // principal spends on that day belongs to the new row.
                if (clock.CurrentMonth() == 7 && clock.CurrentDay() == 1 && clock.CurrentYear() != _start_year) {
                    Close();
                    if (static_cast<std::int32_t>(_rows.size()) >= _options.years) break;
                    Begin();
                }
                if (clock.CurrentDay() == 1) Manage(clock.CurrentMonth());
            }
            if (_options.step) _options.step();
            else Engine::Application::Step(1.0f / 30.0f);
        }
        return _rows;
    }

private:
    Velmora::Data::SchoolInfo& School() const { return _stage->SchoolInfo(); }
    // Takes the parents into account, so a button inside a closed panel counts as inactive. A path
    // that does not exist gives false, which lets callers probe for optional parts.
    bool Active(const std::string& path) const
    {
        Engine::GameObject* node = _root->Find(path);
        return node && node->activeInHierarchy();
    }
    // Fires the click handler directly. An unknown path is ignored, but whether the object is
    // active is not looked at, so callers that care test Active first. The object found must carry
    // a Button.
    void Press(const std::string& path)
    {
        if (Engine::GameObject* node = _root->Find(path)) node->GetComponent<Engine::Button>()->onClick.Invoke();
    }
    // Takes the text of the object itself, else of its first direct child that has one, which is
    // how a button's label is read. The result is empty when neither exists.
    std::string Caption(const std::string& path) const
    {
        Engine::GameObject* node = _root->Find(path);
        if (!node) return {};
        if (auto* text = node->GetComponent<Engine::Text>()) return text->text();
        for (int i = 0; i < node->childCount(); ++i)
            if (auto* text = node->GetChild(i)->GetComponent<Engine::Text>()) return text->text();
        return {};
    }

    // A game that no longer moves: what holds it, for the principal's author.
    void Stalled()
    {
        const auto& clock = School().TimeManager();
        const auto* event = _stage->EventManager().HandleEvent();
        std::fprintf(stderr, "stalled on %d-%d-%d, state %d, event %s, popup %d:", clock.CurrentYear(),
                     clock.CurrentMonth(), clock.CurrentDay(), static_cast<int>(_stage->State()),
                     event ? event->Name().c_str() : "-", Active("PopupPanel") ? 1 : 0);
        for (const auto& panel : StageCanvas::kPanels)
            if (Active(panel)) std::fprintf(stderr, " %s", panel.c_str());
        std::fprintf(stderr, "\n");
        // The unfinished year is still stored, so its figures up to the stall reach the caller.
        Close();
    }

    void Begin()
    {
        // Read from the clock for the first row only: a later Begin finds stored rows and keeps
        // the value.
        _start_year = _rows.empty() && _row.year == 0 ? School().TimeManager().CurrentYear() : _start_year;
        _row = YearRow{};
        _row.year = static_cast<std::int32_t>(_rows.size()) + 1;
        _row.lowest = School().Money();
    }
    // Takes the figures as they stand now and appends a copy of the row. lowest is compared once
    // more because money can have changed since the last daily sample. Prestige kinds run from 1
    // and parts from 0, so kind 6 goes to parts[5].
    void Close()
    {
        _row.money = School().Money();
        _row.lowest = std::min(_row.lowest, _row.money);
        _row.level = School().Level();
        _row.prestige = School().Prestige();
        for (std::int32_t kind = 1; kind <= 6; ++kind) _row.parts[kind - 1] = School().GetPrestige(kind);
        _row.repute = School().Repute();
        _row.teachers = School().TeacherInfo().TotalCount();
        _rows.push_back(_row);
    }

    // Paying cost still leaves the bills to the next tuition (1 September) and `months` more.
    bool Affords(std::int64_t cost, std::int32_t months) const
    {
        // The summer bills carry no living cost: the largest bill so far stands for a month.
        const std::int32_t month = School().TimeManager().CurrentMonth();
        const std::int64_t bill = std::max(Velmora::Command::MonthBill::Of(School(), month).Total(), _largest_bill);
        // The formula would give 0 in September, so that month is set to a full year. March gives
        // (9 - 3 + 12) % 12 = 6; with months = 2 and a bill of 100,000, more than 800,000 must
        // remain after the cost. Exactly 800,000 is refused.
        const std::int32_t to_tuition = month == 9 ? 12 : (9 - month + 12) % 12;
        return School().Money() - cost > bill * (to_tuition + months);
    }
    // With no free place for a teacher it reports no shortage even when a subject is uncovered,
    // because the school has no room for a hire. Otherwise the first subject without a teacher
    // settles the answer.
    bool TeachersShort() const
    {
        const auto& teachers = School().TeacherInfo();
        if (teachers.TotalCount() >= School().HardwareInfo().TeacherCapacity()) return false;
        for (std::int32_t subject = 1; subject <= kCoveredSubjects; ++subject)
            if (!teachers.CheckTeacher(subject)) return true;
        return false;
    }

    // Sends the popup to the handler its event needs; the rest go through PressChoice. Without an
    // event the name is empty. Counting and tracing come before any press, because a press can
    // close the popup or change its text. BuildAging has its own handler only for the sensible
    // principal.
    void Answer()
    {
        const auto* event = _stage->EventManager().HandleEvent();
        const std::string name = event ? event->Name() : std::string();
        CountFresh(name);
        if (_options.trace)
            std::fprintf(stderr, "%d-%d-%d %s, money %lld\n", School().TimeManager().CurrentYear(),
                         School().TimeManager().CurrentMonth(), School().TimeManager().CurrentDay(), name.c_str(),
                         static_cast<long long>(School().Money()));
        if (name == "EnrollStart") return Enroll();
        if (name == "FirstTeachStart" || name == "SecondTeachStart") return PlanCourses();
        if (name == "LevelUp") ++_row.ups;
        if (name == "LevelDown") ++_row.downs;
        if (name == "ExpendPay") return PayBill();
        if (name == "BuildAging" && _options.principal == Principal::Sensible) return Renew();
        PressChoice(name);
        if (name == "HighTestResult") CountAdmitted();
        CloseScreens();
        // A choice the school cannot pay for leaves the popup up with a prompt: it declines then.
        for (const char* button : {"Left", "Middle"})
            if (Active("PopupPanel") && _stage->EventManager().HandleEvent() == event) {
                // The event pointer is compared so that a different popup opened in the meantime
                // is not declined by mistake; that one waits for a later frame.
                Press(std::string("PopupPanel/Dialog/") + button);
                CloseScreens();
            }
    }

    void CountFresh(const std::string& name)
    {
        std::string text = name + "|";
        // Digits are left out so that popups differing only in figures share a key: "Paid 120" and
        // "Paid 95" both become "Paid ". The cast is needed because isdigit is undefined for
        // negative values, which the bytes of Chinese text can have.
        for (char c : Caption("PopupPanel/Dialog/Content"))
            if (!std::isdigit(static_cast<unsigned char>(c))) text += c;
        ++_row.popups;
        // insert tells whether the key is new. _seen lasts the whole game, so a text is fresh once
        // and not once a year.
        if (_seen.insert(text).second) ++_row.fresh;
    }
    void CountAdmitted()
    {
        // Without a grade record the row keeps its zeros. Admission levels 2 to 6 land in
        // admitted[0] to admitted[4].
        const auto* graduates = School().StudentInfo().GetGradeInfo(3, true);
        if (!graduates) return;
        for (std::int32_t level = 2; level <= 6; ++level)
            _row.admitted[level - 2] = graduates->HTestData().GetAdmit(level);
    }

    // The buttons a principal prefers, by what they cost.
    void PressChoice(const std::string& name)
    {
        // Choices that cost nothing now: applicants, joiners and the successors retiring teachers recommend.
        static const std::set<std::string> free_right = {"EnrollWork", "FirstTransferIn", "SecondTransferIn",
                                                         "TeacherRecom"};
        static const std::set<std::string> hires = {"SelfEmployWork", "TrainEmployWork", "HeadEmployWork",
                                                    "IntiEmployWork", "TeacherRecom"};
        bool right = false;
        switch (_options.principal) {
        case Principal::Careless: right = true; break;
        case Principal::Passive: right = free_right.contains(name); break;
        case Principal::Sensible:
            // Free offers are taken at once, whatever the cash. A hire needs both an uncovered
            // subject and bills covered for one month past tuition; other choices need two months.
            // The cost passed is 0, so the reserve alone decides and not the price of the choice.
            right =
                free_right.contains(name) || (hires.contains(name) ? TeachersShort() && Affords(0, 1) : Affords(0, 2));
            break;
        }
        // The first active button in this order is pressed and the others are left. The swap gives
        // Right, Middle, Left; when the preferred side is missing, a later one still answers the
        // popup.
        const char* order[3] = {"Left", "Middle", "Right"};
        if (right) std::swap(order[0], order[2]);
        // A middle button beside two others opens a screen to read; only a lone one answers.
        const bool three = Active("PopupPanel/Dialog/Left") && Active("PopupPanel/Dialog/Right");
        for (const char* button : order) {
            if (three && std::string(button) == "Middle") continue;
            const std::string path = std::string("PopupPanel/Dialog/") + button;
            if (Active(path)) return Press(path);
        }
    }

    void CloseScreens()
    {
        for (const auto& panel : StageCanvas::kPanels)
            if (Active(panel) && _root->Find(panel + "/Body/CloseButton")) Press(panel + "/Body/CloseButton");
    }

    // Fills in the enrolment screen by policy and confirms it. A panel that is still open after
    // the confirm is the sign of a refused plan, so the fallbacks test activeSelf.
    void Enroll()
    {
        Press("PopupPanel/Dialog/Middle");
        auto* control = _stage->EnrollPanel->GetComponent<EnrollControl>();
        // Index of the last option. Clamping to it keeps a high tuition setting within the list:
        // option 9 in a list of four becomes 3.
        const auto last = [](Engine::Dropdown* drop) { return static_cast<std::int32_t>(drop->options().size()) - 1; };
        switch (_options.principal) {
        case Principal::Sensible:
            control->ChargeDrop->SetValue(std::min(_options.tuition, last(control->ChargeDrop)));
            control->CostDrop->SetValue(std::min(1, last(control->CostDrop)));
            break;
        case Principal::Careless:
            control->ChargeDrop->SetValue(0);
            control->CostDrop->SetValue(last(control->CostDrop));
            break;
        case Principal::Passive:
            control->ChargeDrop->SetValue(0);
            control->CostDrop->SetValue(0);
            break;
        }
        control->OnConfirmClick();
        // The screen has no way out but a plan it takes: a campaign it cannot pay goes, then a
        // plan below the least intake is raised to it.
        if (_stage->EnrollPanel->activeSelf()) {
            control->CostDrop->SetValue(0);
            control->OnConfirmClick();
        }
        if (_stage->EnrollPanel->activeSelf()) {
            control->PlanInput->SetText(std::to_string(ConfManager::Instance().SchoolParam("EnrollMin")));
            control->OnConfirmClick();
        }
    }

    // Each class's weekly plan: the lessons left are spread over the subjects in turn, so that
    // no one subject needs more teachers than it has.
    void PlanCourses()
    {
        Press("PopupPanel/Dialog/Middle");
        // A panel still open after the confirm means that a plan is waiting, either the next one
        // or the same again. Four rounds are the limit, so the loop ends in both cases.
        for (int plans = 0; _stage->CoursePanel->activeSelf() && plans < 4; ++plans) {
            const int items = _root->Find("CoursePanel/Body/View/Content")->childCount();
            // Gives one lesson per press until none is left over: with 13 items, i = 13 comes back
            // to CourseItem0. The limit of 200 ends the loop if the text never reaches "0", and
            // max(1, items) avoids a remainder by zero on an empty list.
            for (int i = 0; i < 200 && Caption("CoursePanel/Body/OverplusText") != "0"; ++i)
                Press("CoursePanel/Body/View/Content/CourseItem" + std::to_string(i % std::max(1, items)) +
                      "/Increase");
            Press("CoursePanel/Body/ConfirmButton");
        }
        CloseScreens();
    }

    void PayBill()
    {
        const std::int32_t month = Velmora::Command::MonthBill::BilledMonth(School().TimeManager());
        // Kept before paying and never lowered, so a small bill later on cannot loosen the reserve
        // that Affords asks for.
        _largest_bill = std::max(_largest_bill, Velmora::Command::MonthBill::Of(School(), month).Total());
        // Each try reads the right button's label again. If it matches the configured loan text, a
        // loan is attempted and the next try presses whatever the button then offers. With any
        // other label one press is enough and the loop ends.
        for (int tries = 0; tries < 3 && Active("PopupPanel") && _stage->EventManager().HandleEvent(); ++tries) {
            const bool loan =
                Caption("PopupPanel/Dialog/Right") == ConfManager::Instance().PopupMsgs.Get("ExpendPay")->spare1;
            if (loan) ++_row.short_bills;
            Press("PopupPanel/Dialog/Right");
            if (!loan) break;
            if (Active("LoanPanel")) {
                _stage->LoanPanel->GetComponent<LoanControl>()->OnConfirmClick();
                // A false CanLoan after the confirm is read as a loan taken. A loan screen that is
                // still open is cancelled, so the next try meets the bill popup again.
                if (!School().CanLoan()) ++_row.loans;
                if (Active("LoanPanel")) Press("LoanPanel/Body/CancelButton");
            }
        }
    }

    void Renew()
    {
        Press("PopupPanel/Dialog/Right");
        if (Active("HdetailPanel")) {
            // The screen renews the ageing buildings together, so their costs are summed first and
            // the whole sum is either affordable or nothing is renewed. Buildings without level
            // data add nothing.
            std::int64_t cost = 0;
            for (const auto& [kind, items] : School().HardwareInfo().HardwareDict())
                for (const auto& [ident, item] : items)
                    if (item->State() == Velmora::Data::HardwareState::Aging && item->LevelRow())
                        cost += item->LevelRow()->renew_cost;
            if (Affords(cost, 2)) {
                _stage->HdetailPanel->GetComponent<HdetailControl>()->OnAllRenewClick();
                // Right accepts the prompt. If a prompt is still up afterwards, Left dismisses it
                // before the screens are closed.
                if (Active("HdetailPanel/Prompt/Dialog/Right")) Press("HdetailPanel/Prompt/Dialog/Right");
                if (Active("HdetailPanel/Prompt")) Press("HdetailPanel/Prompt/Dialog/Left");
            }
        }
        CloseScreens();
    }

    // The menu screens a principal opens at the start of a month.
    void Manage(std::int32_t month)
    {
        switch (_options.principal) {
        case Principal::Passive: return;
        case Principal::Careless: return Splurge();
        case Principal::Sensible: return Plan(month);
        }
    }

    void OpenChannel(std::int32_t id)
    {
        const auto& teachers = School().TeacherInfo();
        const auto* found = ConfManager::Instance().EmployItems.find(id);
        if (!found) return;
        const auto& conf = *found;
        // Leaves the channel alone when it is already recruiting, cannot be opened now or asks for
        // a higher school level.
        if (teachers.IsEmploy(id) || !teachers.CanEmploy(id) || School().Level() < conf->limit) return;
        _root->Find("EmployPanel")->GetComponent<EmployControl>()->OnHandleConcfirm(*conf);
    }
    // One building of a kind at a level (1 = the first), through the build screen; false when refused.
    bool Build(std::int32_t kind, std::int32_t level_index)
    {
        auto* control = _root->Find("HbuildPanel")->GetComponent<HbuildControl>();
        control->OnBuildClick(kind);
        // The dropdown position counts from 0, so BuildOrExpand prices level 1 and passes 0 for
        // the same building.
        control->CLevelDrop->SetValue(level_index);
        // Success is read from the building count, since the confirm gives no result here. A
        // create panel that stays open is cancelled so that it does not linger after a refusal.
        const std::int32_t before = School().HardwareInfo().GetTotalCount();
        control->OnBuildConfirm(*ConfManager::Instance().HardwareKinds.Get(kind));
        if (control->CreatePanel->activeSelf()) control->OnCCancelClick();
        return School().HardwareInfo().GetTotalCount() > before;
    }
    // Looks the price up without opening a screen, so the cash can be tested first. price is
    // written only when the result is true.
    bool BuildPrice(std::int32_t kind, std::int32_t level, std::int64_t& price) const
    {
        const auto* found = ConfManager::Instance().HardwareKinds.find(kind);
        if (!found) return false;
        const auto& row = *found;
        const auto* level_row = row->GetLevel(level);
        if (!level_row) return false;
        price = level_row->build_cost;
        return true;
    }
    // The cheapest building one level up the school can pay for, through the command the detail screen confirms with.
    bool UpgradeOne(std::int32_t months)
    {
        Velmora::Data::HardwareData* best = nullptr;
        std::int64_t best_cost = 0;
        for (const auto& [kind, items] : School().HardwareInfo().HardwareDict())
            for (const auto& [ident, item] : items) {
                if (item->State() != Velmora::Data::HardwareState::Normal || !item->CanUpgrade() || !item->LevelRow())
                    continue;
                const std::int64_t cost = item->LevelRow()->upgrade_cost;
                // On equal costs the building met first stays: of 500, 300 and 300 the second is
                // chosen. Only the cheapest is tested for cash, because a dearer one would fail as
                // well.
                if (!best || cost < best_cost) {
                    best = item.get();
                    best_cost = cost;
                }
            }
        if (!best || !Affords(best_cost, months)) return false;
        // The command can still refuse. That result is passed on, and it is one of the things that
        // end the loop in Splurge.
        return static_cast<bool>(Velmora::Command::UpgradeHardware(best->Kind(), best->Ident()).Apply(School()));
    }
    // The must-have kind whose places run out first.
    std::int32_t Bottleneck() const
    {
        std::int32_t kind = 1;
        std::int64_t least = -1;
        for (std::int32_t k = 1; k <= 3; ++k) {
            const std::int64_t places = static_cast<std::int64_t>(School().HardwareInfo().GetHardHareCount(k, true)) *
                                        ConfManager::Instance().HardwareKinds.Get(k)->capacity;
            // The -1 means nothing is measured yet, so kind 1 is taken first. With 600, 500 and
            // 500 places the answer is kind 2, because a tie keeps the lower kind.
            if (least < 0 || places < least) {
                least = places;
                kind = k;
            }
        }
        return kind;
    }

    // More land through the build screen's expansion, the smallest plot offered.
    void Expand()
    {
        auto* control = _root->Find("HbuildPanel")->GetComponent<HbuildControl>();
        control->OnExpandClick();
        control->ELevelDrop->SetValue(0);
        control->OnExpandConfirm();
        if (control->ExpendPanel->activeSelf()) control->OnECancelClick();
    }
    // Treats any refused build as a lack of land: it expands once and tries once more. Expand
    // reports nothing, so the second Build decides the result.
    bool BuildOrExpand(std::int32_t kind, std::int32_t months)
    {
        std::int64_t price = 0;
        if (!BuildPrice(kind, 1, price) || !Affords(price, months)) return false;
        if (Build(kind, 0)) return true;
        Expand();
        return Build(kind, 0);
    }

    // Works in order of need: student places, teacher places, teachers, then optional spending.
    // Necessary buildings keep a reserve of one month past tuition, optional ones three.
    void Plan(std::int32_t month)
    {
        auto& hardware = School().HardwareInfo();
        const std::int32_t students = School().StudentInfo().TotalCount1();
        bool short_of_places = false;
        // Places for the coming intake, ordered in spring so that they stand by September.
        if (month >= 3 && month <= 7) {
            // A third of the roll plus 30, but at least 150: 300 students give 130, raised to 150,
            // while 600 give 230. Up to four buildings are tried in a month, and the first failure
            // ends the attempt.
            const std::int32_t intake = std::max(150, students / 3 + 30);
            for (int guard = 0; guard < 4 && hardware.StudentCapacity() < students + intake; ++guard)
                if (!BuildOrExpand(Bottleneck(), 1)) break;
            // Measured again after building. A remaining shortage holds back the optional spending
            // below, so the cash is kept for places.
            short_of_places = hardware.StudentCapacity() < students + intake;
            if (hardware.TeacherCapacity() < School().TeacherInfo().TotalCount() + 8) BuildOrExpand(4, 1);
        }
        // July opens the channel even when no subject lacks a teacher.
        if (TeachersShort() || month == 7) OpenChannel(2);
        // Nothing optional before a whole school year of bills has been seen.
        if (short_of_places || _rows.empty()) return;
        if (School().Level() >= 3 && Affords(300'000, 3)) OpenChannel(3);
        // The optional buildings, one of each, once the money is there.
        for (std::int32_t kind = 5; kind <= 10; ++kind)
            if (hardware.GetHardHareCount(kind, true) == 0) BuildOrExpand(kind, 3);
        UpgradeOne(3);
    }

    // Every recruitment channel the school may open, every month, hiring whoever comes; an
    // upgrade whenever the cash covers the bills to the next tuition and nothing more.
    void Splurge()
    {
        for (std::int32_t id = 1; id <= 4; ++id) OpenChannel(id);
        // Repeats until no building qualifies, the cheapest is too dear or the command refuses.
        while (UpgradeOne(0)) {
        }
    }

    Options _options;
    Engine::GameObject* _root = nullptr;
    StageManager* _stage = nullptr;
    std::int32_t _start_year = 0;
    YearRow _row;
    std::vector<YearRow> _rows;
    std::set<std::string> _seen;
    std::int64_t _largest_bill = 0;
};

} // namespace

std::vector<YearRow> Play(const Options& options)
{
    // A static initialised by a lambda runs once per process, however many games are played; if it
    // throws, the next call tries again. The resource root is set before Init so that the
    // configuration is loaded from there. The empty sink drops the engine's log messages.
    static const bool ready = [] {
        Engine::Resources::SetRoot(std::filesystem::path(VELMORA_SOURCE_DIR) / "res");
        Engine::SetLogSink([](Engine::LogLevel, std::string_view) {});
        ConfManager::Reset();
        ConfManager::Instance().Init();
        return true;
    }();
    (void)ready;
    Game game(options);
    return game.Run();
}

} // namespace Balance
