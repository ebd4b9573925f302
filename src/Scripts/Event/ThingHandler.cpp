/*
 * Runs the two popups of an incident, the offer and later its outcome, on the popup and event
 * state that CommonHandler holds. Each OnHandle reads an id from the event, looks up its
 * configuration row and binds lambdas to the buttons; the school is changed here only when one of
 * those lambdas runs. An answer to the offer goes through the ChooseIncident command, while an
 * outcome is applied directly, by the family of the incident id and with the arguments stored for
 * that incident. Finish is the last step of a settled answer, so whatever must still change the
 * school has to come before it.
 */
#include "Scripts/Event/ThingHandler.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/GameObject.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/BudgetControl.h"
#include "Scripts/Command/ChooseIncident.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SavedForm.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/Data/ThingInfo.h"
#include "Scripts/Event/ThingArgs.h"
#include "Scripts/PopupControl.h"
#include "Scripts/TstateControl.h"

namespace Velmora::Event {

namespace {

// The highest student skill number.
constexpr std::int32_t kLastSkill = static_cast<std::int32_t>(Data::StudentSkill::Act);

// The name of a row of table, or nullptr for a key it lacks (stored arguments come from a save).
template <typename Rows>
const std::string* NameOf(const Rows& rows, std::int32_t key)
{
    // The table stores handles to its rows, so find gives a pointer to a handle and the name takes
    // two dereferences. The result points into the row and is not a copy.
    const auto* row = rows.find(key);
    return row ? &(*row)->name : nullptr;
}

// The incident text with the names its family inserts (a student level; a teacher level and
// subject; the authority of the school's level), then the amount when one is given. Without any
// value, or with names the tables do not know, the text is shown as it stands.
std::string ThingText(const std::string& desc, std::int32_t id, std::int32_t level, std::int32_t subject,
                      std::int32_t school_level, const std::string* amount)
{
    // The order of the values is fixed by the texts: family names first, the amount last. A
    // negative level skips the names of families 1 and 2, so an offer without a level still gets
    // its amount.
    std::vector<Base::FormatArg> args;
    const std::int32_t family = ThingFamily(id);
    if (family == 1 && level >= 0) {
        const std::string* name = NameOf(Conf().StudentLevels, level);
        if (!name) return desc;
        args.emplace_back(*name);
    } else if (family == 2 && level >= 0) {
        const std::string* name = NameOf(Conf().TeacherLevels, level);
        const std::string* subject_name = NameOf(Conf().TeachSubjects, subject);
        // An unknown key gives up on the whole text, amount included, because a missing name would
        // shift the values that follow it.
        if (!name || !subject_name) return desc;
        args.emplace_back(*name);
        args.emplace_back(*subject_name);
    } else if (family == 3) {
        args.emplace_back(Conf().SchoolLevels.Get(school_level)->organ);
    }
    if (amount) args.emplace_back(*amount);
    return args.empty() ? desc : Base::Format(desc, args.data(), args.size());
}

void PlayOwnSound(PopupControl& popup, const std::string& sound)
{
    // A row without a clip of its own keeps the popup's sound instead of silencing it.
    if (!sound.empty()) popup.PlaySound(sound);
}

// A next level that the table names; negative means there is none.
template <typename Levels>
bool HasLevel(const Levels& levels, std::int32_t level)
{
    return level >= 0 && levels.find(level) != nullptr;
}

} // namespace

// --- appearance ---

ThingAppearHandler::ThingAppearHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                                       Engine::GameObject* budget_panel, Engine::GameObject* tstate_panel)
    : CommonHandler(panel, school, manager)
{
    // A missing panel and a panel without the component end in the same exception. The click
    // methods rely on this and use both pointers without a check.
    _budget_control = budget_panel ? budget_panel->GetComponent<BudgetControl>() : nullptr;
    if (!_budget_control) throw std::invalid_argument("the budget panel has no BudgetControl");
    _tstate_control = tstate_panel ? tstate_panel->GetComponent<TstateControl>() : nullptr;
    if (!_tstate_control) throw std::invalid_argument("the teacher state panel has no TstateControl");
    _popup_msg = PopupRow("ThingAppear");
}

void ThingAppearHandler::OnHandle(EventInfo& info)
{
    const std::int32_t id = info.GetInt("id");
    const Conf::ThingItem& conf = *Conf().ThingItems.Get(id);
    PlayOwnSound(*_popup_control, conf.sound);
    // The text shows the size of the sum without its sign, so -500 and 500 both read 500. Widening
    // comes before abs because the lowest 32-bit value, -2147483648, has no positive 32-bit
    // counterpart.
    const std::string amount = Base::CommonTool::ValueToCStr(std::abs(static_cast<std::int64_t>(conf.use_money)));
    _popup_control->SetTitle(conf.name);
    _popup_control->SetContent(
        ThingText(conf.desc, id, info.GetInt("level", -1), info.GetInt("subject", -1), _school_info.Level(), &amount));
    // Ignoring the incident costs nothing, so the choice -1 goes with a fee of 0; Right sends the
    // choice 1 with the row's own sum.
    _popup_control->SetButton(PopupButton::Left, conf.handle_left, [this, id] { OnHandleClick(id, 0, -1); });
    // The teacher-state screen needs both family 2 and a positive have_flag; every other row with
    // a middle caption opens the budget screen.
    if (!conf.handle_middle.empty()) {
        if (ThingFamily(id) == 2 && conf.have_flag > 0)
            _popup_control->SetButton(PopupButton::Middle, conf.handle_middle, [this] { OnTstateClick(); });
        else _popup_control->SetButton(PopupButton::Middle, conf.handle_middle, [this] { OnBudgetClick(); });
    }
    // The button runs after this method has returned, so its lambda carries its own copies of id
    // and fee and does not depend on conf.
    const std::int32_t fee = conf.use_money;
    _popup_control->SetButton(PopupButton::Right, conf.handle_right, [this, id, fee] { OnHandleClick(id, fee, 1); });
}

// Opening a screen does not finish the event, so the incident still waits for Left or Right
// afterwards. The same holds for OnTstateClick.
void ThingAppearHandler::OnBudgetClick() { _budget_control->Show(nullptr); }

void ThingAppearHandler::OnTstateClick() { _tstate_control->Show(nullptr); }

void ThingAppearHandler::OnHandleClick(std::int32_t id, std::int32_t fee, std::int32_t handle)
{
    // The command does the paying and the storing in one step. Only a lack of money keeps the
    // popup, with a prompt, so that the player can try again or ignore the incident; any other
    // verdict goes on to Finish.
    const Command::Verdict verdict = Command::ChooseIncident(id, fee, handle).Apply(_school_info);
    if (verdict.refusal == Command::Refusal::MoneyLess) {
        _popup_control->SetPrompt(Conf().PromptKey(verdict.refusal));
        return;
    }
    Finish();
}

// --- outcome ---

ThingResultHandler::ThingResultHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow("ThingResult");
}

void ThingResultHandler::OnHandle(EventInfo& info)
{
    // Without a positive result id there is nothing to show, and the event ends before any table
    // is read or the popup is filled.
    const std::int32_t rid = info.GetInt("rid");
    if (rid <= 0) {
        Finish();
        return;
    }
    const Conf::Ref<Conf::ThingResult> conf = Conf().ThingResults.Get(rid);
    const Conf::Ref<Conf::ThingItem> item = Conf().ThingItems.Get(conf->id);
    PlayOwnSound(*_popup_control, conf->sound);
    // This reference serves the text alone. It is left out of the lambda below, which fetches the
    // record afresh.
    const Base::Table& args = _school_info.ThingInfo().GetThing(conf->id).Args();
    _popup_control->SetTitle(item->name);
    _popup_control->SetContent(ThingText(conf->desc, conf->id, ThingArg(args, "level"), ThingArg(args, "subject"),
                                         _school_info.Level(), nullptr));
    // The record is looked up again when the outcome applies, as the school may have been
    // replaced under a popup that waits.
    const auto apply = [this, conf, item] { OnHandleClick(*conf, *item, _school_info.ThingInfo().GetThing(conf->id)); };
    // The button and the timeout share one lambda, so an unattended popup has the same effect as a
    // pressed one.
    _popup_control->SetButton(PopupButton::Middle, conf->middle, apply);
    _popup_control->SetClose(apply, kAutoClose);
}

void ThingResultHandler::OnHandleClick(const Conf::ThingResult& conf, const Conf::ThingItem& item_conf,
                                       const Data::ThingData& data)
{
    // Families 1 and 2 need the stored arguments, family 6 takes its skill from the incident row,
    // and the rest have just the general effect. That effect is added even when ChangeStudents or
    // ChangeTeachers returns early over bad arguments.
    switch (ThingFamily(conf.id)) {
    case 1: ChangeStudents(conf, data.Args()); break;
    case 2: ChangeTeachers(conf, data.Args()); break;
    case 6: _school_info.StudentInfo().AddSkill(item_conf.skill, conf.add_flag); break;
    default: break;
    }
    _school_info.AddValue(conf.effect_type, conf.effect_value);
    Finish();
}

void ThingResultHandler::ChangeStudents(const Conf::ThingResult& conf, const Base::Table& args)
{
    const std::int32_t grade = ThingArg(args, "grade");
    const std::int32_t level = ThingArg(args, "level");
    const std::int32_t skill_id = ThingArg(args, "skill");
    Data::StudentInfo& students = _school_info.StudentInfo();
    Data::GradeInfo* info = students.GetGradeInfo(grade, false);
    // The stored arguments come from a save: only a known level and skill of a class still here.
    if (info == nullptr || !HasLevel(Conf().StudentLevels, level) || skill_id < 0 || skill_id > kLastSkill) return;
    // The cast relies on the range check above it.
    const auto skill = static_cast<Data::StudentSkill>(skill_id);
    const std::int32_t count = ThingArg(args, "count");
    const Conf::StudentLevel& row = *Conf().StudentLevels.Get(level);
    // Joining or leaving comes before the change of level, so both can act on the same group: with
    // add_flag 1, up_flag 1 and count 3, joiners enter at level first and the upgrade from level
    // to up_next is asked for afterwards.
    if (conf.add_flag > 0) {
        Data::SavedForm::CountBudget room("incident students", info->Room());
        students.AppendStudent(grade, level, skill, room.Take(count));
    } else if (conf.add_flag < 0) {
        students.RemoveStudent(grade, level, skill, count);
    }
    // The sign of up_flag picks the neighbouring level. Zero gives -1, which HasLevel rejects, so
    // the level stays as it is.
    const std::int32_t next = conf.up_flag > 0 ? row.up_next : conf.up_flag < 0 ? row.down_next : -1;
    if (HasLevel(Conf().StudentLevels, next)) info->UpgradeStudent(level, next, skill, count);
}

void ThingResultHandler::ChangeTeachers(const Conf::ThingResult& conf, const Base::Table& args)
{
    const std::int32_t level = ThingArg(args, "level");
    const std::int32_t subject = ThingArg(args, "subject");
    if (!HasLevel(Conf().TeacherLevels, level) || subject < 0 || Conf().TeachSubjects.find(subject) == nullptr) return;
    const Conf::TeacherLevel& row = *Conf().TeacherLevels.Get(level);
    const std::int32_t birth = ThingArg(args, "birth");
    const std::int32_t next = conf.up_flag > 0 ? row.up_next : conf.up_flag < 0 ? row.down_next : -1;
    Data::TeacherInfo& teachers = _school_info.TeacherInfo();
    // Every round hires or removes one teacher, so the rounds are bounded like a saved staff.
    const std::int32_t room = conf.add_flag > 0 ? teachers.Room() : Data::SavedForm::kMaxCount;
    const std::int32_t count = Data::SavedForm::CountBudget("incident teachers", room).Take(ThingArg(args, "count"));
    for (std::int32_t i = 0; i < count; ++i) {
        // Each round finishes one teacher before the next: with count 2 and both flags positive
        // the order is hire, upgrade, hire, upgrade. With add_flag 0 the rounds do nothing but
        // change levels.
        if (conf.add_flag > 0) teachers.AppendTeacher(level, subject, birth);
        else if (conf.add_flag < 0) teachers.RemoveTeacher(level, subject);
        if (HasLevel(Conf().TeacherLevels, next)) teachers.UpgradeTeacher(level, next, subject);
    }
}

} // namespace Velmora::Event
