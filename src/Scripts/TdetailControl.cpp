/*
 * Lists the subjects on the left and, for the one pressed, its teachers by level on the right,
 * with buttons to promote or dismiss. A press runs OnSubjectClick, which tints the row and has
 * ShowRightData store the subject in _subject and rebuild the right list. Row buttons lead to
 * ShowUpgradeData or OnFireClick, which prepare a panel or dialog; the school is changed later, by
 * a command's Apply in OnBatchUpgradeConfirm or OnFireConfirm. After a success both call
 * ShowRightData again, so counts and points are read afresh.
 */
#include "Scripts/TdetailControl.h"

#include <optional>

#include "Engine/Button.h"
#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/InputField.h"
#include "Engine/Text.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/TableValue.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/BudgetControl.h"
#include "Scripts/Command/StaffCommands.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/GradeTabs.h"
#include "Scripts/ListControl.h"
#include "Scripts/ListScreen.h"
#include "Scripts/PromptControl.h"
#include "Scripts/StageManager.h"
#include "Scripts/TstateControl.h"

using Velmora::Base::CommonTool;
using Velmora::Base::Format;
using Velmora::Command::PromoteTeachers;
using Velmora::Conf::ConfManager;
using Velmora::Conf::TeacherLevel;
namespace Refusal = Velmora::Command::Refusal;

namespace {

// Looked up on each call, so no handler holds a school from one press to the next.
// StageManager::Instance must be set before the screen is shown.
Velmora::Data::SchoolInfo& School() { return StageManager::Instance->SchoolInfo(); }
// The subject must be a key of TeachSubjects, because the row found is dereferenced directly. The
// -1 of the all-subjects view does not arrive here from the list, as its rows carry no action.
const std::string& SubjectName(std::int32_t subject)
{
    return ConfManager::Instance().TeachSubjects.Get(subject)->name;
}

// Shows a row button; a clickable one shows its label and runs action.
void Bind(Engine::GameObject* node, bool shown, std::function<void()> action)
{
    auto* button = node->GetComponent<Engine::Button>();
    node->SetActive(shown);
    // Dropping the old listeners first means that a button bound again runs one action, not one
    // for each time it was bound.
    button->onClick.RemoveAllListeners();
    // A function made from nullptr is empty and converts to false: the button may then be visible
    // but cannot be pressed.
    button->interactable = static_cast<bool>(action);
    node->GetChild(0)->SetActive(static_cast<bool>(action));
    if (action) button->onClick.AddListener(std::move(action));
}

} // namespace

// OnStateClick and OnBudgetClick are registered by name because nothing in this class attaches
// them to a button; the other button handlers are attached in code.
void TdetailControl::Declare(Engine::FieldList& f)
{
    ScreenControl::Declare(f);
    f.Add("ChoseColor", &TdetailControl::ChoseColor);
    f.Add("TotalButton", &TdetailControl::TotalButton);
    f.Add("LeftList", &TdetailControl::LeftList);
    f.Add("RightList", &TdetailControl::RightList);
    f.Add("PromptControl", &TdetailControl::PromptControl);
    f.Add("TstateControl", &TdetailControl::TstateControl);
    f.Add("BudgetControl", &TdetailControl::BudgetControl);
    f.Add("UpgradePanel", &TdetailControl::UpgradePanel);
    f.Add("CountInput", &TdetailControl::CountInput);
    f.Add("TitleText", &TdetailControl::TitleText);
    f.Add("TotalText", &TdetailControl::TotalText);
    f.Add("NowText", &TdetailControl::NowText);
    f.Add("CountText", &TdetailControl::CountText);
    f.Add("PromptText", &TdetailControl::PromptText);
    f.Add("ConfirmButton", &TdetailControl::ConfirmButton);
    f.Add("CancelButton", &TdetailControl::CancelButton);
    f.Method("OnStateClick", &TdetailControl::OnStateClick);
    f.Method("OnBudgetClick", &TdetailControl::OnBudgetClick);
}

void TdetailControl::Awake()
{
    ScreenControl::Awake();
    UpgradePanel->SetActive(false);
    // Attached once here, since this button is a fixed part of the screen and not a row that
    // ShowData sets up.
    TotalButton->onClick.AddListener([this] { OnSubjectClick(-1, TotalButton->gameObject()); });
}

void TdetailControl::ShowData()
{
    LeftList->LoadData([&](std::int32_t& index, float& height) {
        for (const auto& [id, subject] : ConfManager::Instance().TeachSubjects) {
            Engine::GameObject* row = ListRows::Row(*LeftList, index, "Prefab/TdetailItem1");
            ListRows::SetCell(row, 0, subject->name);
            auto* button = row->GetComponent<Engine::Button>();
            button->onClick.RemoveAllListeners();
            // The row pointer and id are captured by value, because the loop's variables are gone
            // by the time the button is pressed.
            button->onClick.AddListener([this, row, id = id] { OnSubjectClick(id, row); });
            ListRows::ShowRow(row, index, height);
        }
    });
    // Each showing starts on the all-subjects view, whatever was chosen before.
    OnSubjectClick(-1, TotalButton->gameObject());
}

void TdetailControl::OnSubjectClick(std::int32_t subject, Engine::GameObject* row)
{
    GradeTabs::Tint(LeftList->gameObject(), row, ChoseColor);
    ShowRightData(subject);
}

// Builds a total row and then one row per teacher level, levels with no teachers included. A
// negative subject means all subjects, and then none of the rows has a working button.
void TdetailControl::ShowRightData(std::int32_t subject)
{
    _subject = subject;
    const Velmora::Data::TeacherInfo& teachers = School().TeacherInfo();
    const bool all = subject < 0;
    RightList->LoadData([&](std::int32_t& index, float& height) {
        Engine::GameObject* total = ListRows::Row(*RightList, index, "Prefab/TdetailItem2");
        ListRows::SetCell(total, 0, "总和");
        ListRows::SetCell(total, 1, std::to_string(all ? teachers.TotalCount() : teachers.SubjectCount(subject)));
        // With one subject chosen, children 2 and 3 give way to child 4, the growth points. In the
        // all-subjects view they stay visible without an action.
        Bind(total->GetChild(2), all, nullptr);
        Bind(total->GetChild(3), all, nullptr);
        total->GetChild(4)->SetActive(!all);
        if (!all)
            ListRows::SetCell(
                total, 4, Format("共{0}成长点", {CommonTool::ValueToCStr(PromoteTeachers::Points(School(), subject))}));
        ListRows::ShowRow(total, index, height);
        for (const auto& [key, level] : ConfManager::Instance().TeacherLevels) {
            Engine::GameObject* row = ListRows::Row(*RightList, index, "Prefab/TdetailItem2");
            const std::int32_t count = all ? teachers.LevelCount(key) : teachers.SubjectLevelCount(subject, key);
            ListRows::SetCell(row, 0, level->name);
            ListRows::SetCell(row, 1, std::to_string(count));
            row->GetChild(4)->SetActive(false);
            // Acting needs one subject and at least one teacher. With 3 teachers at a level whose
            // up_next is -1, acts is true, so the dismiss button works while the promote button
            // stays disabled.
            const bool acts = !all && count > 0;
            // The lambdas below capture conf by reference, which binds to the table's row and not
            // to the loop variable. That row must stay loaded for as long as the buttons can be
            // pressed.
            const TeacherLevel& conf = *level;
            Bind(row->GetChild(2), true,
                 acts && conf.up_next >= 0
                     ? std::function<void()>([this, subject, &conf] { ShowUpgradeData(subject, conf); })
                     : nullptr);
            Bind(row->GetChild(3), true,
                 acts ? std::function<void()>([this, subject, &conf] { OnFireClick(subject, conf); }) : nullptr);
            ListRows::ShowRow(row, index, height);
        }
    });
}

// --- promotion ---

void TdetailControl::ShowUpgradeData(std::int32_t subject, const TeacherLevel& level)
{
    TitleText->SetText("提升" + level.name + SubjectName(subject) + "老师");
    // This number fills both the displayed limit and the input, so confirming without typing
    // submits it.
    const std::int32_t most = PromoteTeachers::Most(School(), subject, level);
    TotalText->SetText(CommonTool::ValueToCStr(PromoteTeachers::Points(School(), subject)));
    NowText->SetText(std::to_string(School().TeacherInfo().SubjectLevelCount(subject, level.level)));
    CountText->SetText(std::to_string(most));
    CountInput->SetText(std::to_string(most));
    // Hides a message left from an earlier failed attempt on the same panel.
    PromptText->gameObject()->SetActive(false);
    // The panel serves all subjects and levels. Without clearing, one press would also run the
    // actions added by earlier openings, with their old subject and level.
    CancelButton->onClick.RemoveAllListeners();
    CancelButton->onClick.AddListener([this] { OnCancelClick(); });
    ConfirmButton->onClick.RemoveAllListeners();
    ConfirmButton->onClick.AddListener([this, subject, &level] { OnBatchUpgradeConfirm(subject, level); });
    UpgradePanel->SetActive(true);
}

// Text that is not a number and a count the command refuses end alike: the input goes back to the
// current maximum, the error shows and the panel stays open for another try.
void TdetailControl::OnBatchUpgradeConfirm(std::int32_t subject, const TeacherLevel& level)
{
    const std::optional<std::int32_t> count = Velmora::Base::ParseInt32(CountInput->text());
    // The order matters: *count is read only after count is known to hold a value.
    if (!count || !PromoteTeachers(subject, level, *count).Apply(School())) {
        CountInput->SetText(std::to_string(PromoteTeachers::Most(School(), subject, level)));
        ShowPrompt("提升数量错误！");
        return;
    }
    UpgradePanel->SetActive(false);
    ShowRightData(_subject);
}

void TdetailControl::OnCancelClick() { UpgradePanel->SetActive(false); }

// The message has no timeout; it stays until ShowUpgradeData hides it at the next opening.
void TdetailControl::ShowPrompt(const std::string& msg)
{
    PromptText->SetText(msg);
    PromptText->gameObject()->SetActive(true);
}

// --- dismissal ---

void TdetailControl::OnFireClick(std::int32_t subject, const TeacherLevel& level)
{
    const auto& conf = ConfManager::Instance();
    // Check is asked before the dialog opens; the dismissal itself waits for Apply in
    // OnFireConfirm.
    const Velmora::Command::Verdict verdict = Velmora::Command::DismissTeacher(subject, level).Check(School());
    const std::string& name = SubjectName(subject);
    if (verdict.refusal == Refusal::TeacherLess1 || verdict.refusal == Refusal::TeacherLess2) {
        const auto& row = *conf.PromptInfos.Get(verdict.refusal);
        PromptControl->ShowNotice(row, Format(row.content, {name, name}));
        return;
    }
    // These two refusals end the press without a message. Others not handled above, such as
    // MoneyLess, go on to the dialog.
    if (verdict.refusal == Refusal::StateError || verdict.refusal == Refusal::DataError) return;
    // Money is asked for on the confirmation, where the refusal shows on the dialog.
    const auto& row = *conf.PromptInfos.Get("TeacherFire");
    // The first callback opens the staffing screen instead of dismissing; the second carries out
    // the dismissal.
    PromptControl->ShowDetour(
        row,
        Format(row.content, {School().TeacherInfo().GetTeacherAgeO(level.level, subject), level.name, name,
                             static_cast<std::int64_t>(level.fire_fee)}),
        [this] { OnStateClick(); }, [this, subject, &level] { OnFireConfirm(subject, level); });
}

// The command is built and judged again, as the earlier verdict dates from when the dialog opened.
// MoneyLess keeps the dialog open with its message; any other outcome closes it and rebuilds the
// list.
void TdetailControl::OnFireConfirm(std::int32_t subject, const TeacherLevel& level)
{
    const Velmora::Command::Verdict verdict = Velmora::Command::DismissTeacher(subject, level).Apply(School());
    if (verdict.refusal == Refusal::MoneyLess) {
        PromptControl->SetPrompt(ConfManager::Instance().PromptKey("MoneyLess"));
        return;
    }
    PromptControl->Hide();
    ShowRightData(_subject);
}

void TdetailControl::OnStateClick() { TstateControl->Show(nullptr); }

void TdetailControl::OnBudgetClick() { BudgetControl->Show(nullptr); }
