/*
 * Lets the player divide a budget of lessons among subjects while the unspent count, the pressure
 * and the plan are kept in step. ShowData resets all three, SetItem charges each listed subject to
 * them, and the row buttons then move single lessons through Step. ShowFigures redraws the totals
 * after each of these. Confirming stores the plan in the school's CourseInfo and closes the
 * screen.
 */
#include "Scripts/CourseControl.h"

#include "Engine/Button.h"
#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Conf/EffectType.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/TeacherInfo.h"
#include "Scripts/ListControl.h"
#include "Scripts/StageManager.h"

using Velmora::Conf::ConfManager;

namespace {

// These two messages are constants because ShowFigures recognises a shown message by comparing its
// text with them.
constexpr const char* kNoneLeft = "没有剩余课程了！";
constexpr const char* kSomeLeft = "还有剩余课程没有分配！";

Velmora::Data::SchoolInfo& School() { return StageManager::Instance->SchoolInfo(); }

// One lesson's share of the plan's student pressure.
float Pressure(std::int32_t subject)
{
    return ConfManager::Instance().TeachSubjects.Get(subject)->GetEffect(Velmora::Conf::EffectType::StudentPress);
}

void BindButton(Engine::GameObject* row, std::int32_t child, std::function<void()> action)
{
    Engine::Button& button = ListRows::ButtonOf(row->GetChild(child));
    // Clears the earlier action first, since on a row that is bound again a leftover listener
    // would move a second lesson per press.
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener(std::move(action));
}

} // namespace

void CourseControl::Declare(Engine::FieldList& f)
{
    ListScreen::Declare(f);
    f.Add("TitleText", &CourseControl::TitleText);
    f.Add("OverplusText", &CourseControl::OverplusText);
    f.Add("PressureText", &CourseControl::PressureText);
    f.Add("PromptText", &CourseControl::PromptText);
    f.Method("OnReferClick", &CourseControl::OnReferClick);
    f.Method("OnConfirmClick", &CourseControl::OnConfirmClick);
}

void CourseControl::Awake()
{
    ListScreen::Awake();
    _grade = 0;
    _overplus = 0;
    _pressure = 0.0f;
    _course_dict.clear();
}

void CourseControl::Show(std::int32_t grade, std::function<void()> close_event)
{
    // Activated first: a screen's first activation wakes it, which clears its state.
    gameObject()->SetActive(true);
    _grade = grade;
    TitleText->SetText(ConfManager::Instance().StudentGrades.Get(grade)->name + "课程安排");
    ScreenControl::Show(std::move(close_event));
}

void CourseControl::ResetData()
{
    // The whole budget is unspent at this point; the rows are charged to it one by one as SetItem
    // builds them.
    _overplus = ConfManager::Instance().SchoolParam("TotalCourse");
    _pressure = 0.0f;
    _course_dict.clear();
}

void CourseControl::ShowData(bool flag)
{
    // A new plan answers no earlier press.
    PromptText->gameObject()->SetActive(false);
    // SetItem adds to the running totals and to the plan, so they must be reset before the list is
    // built, and the figures are right only after it. Loading twice without the reset would charge
    // every subject twice.
    ResetData();
    ListControl->LoadData([this, flag](std::int32_t& index, float& height) { SetItem(index, height, flag); });
    ShowFigures();
}

void CourseControl::SetItem(std::int32_t& index, float& height, bool flag)
{
    const Velmora::Data::SchoolInfo& school = School();
    for (const auto& [id, subject] : ConfManager::Instance().TeachSubjects) {
        // An optional subject without a teacher gets neither a row nor a plan entry. Since
        // confirming replaces the class's plan, lessons it held there are dropped.
        if (subject->must == 0 && school.TeacherInfo().SubjectCount(id) <= 0) continue;
        // When starting from the current plan, a subject that the plan lacks begins at 0 lessons,
        // not at its minimum.
        const std::int32_t n = flag ? school.CourseInfo().GetCourse(_grade, id) : subject->less_count;
        // A budget of 30 with subjects at 5 and 4 lessons leaves 21. A plan larger than the budget
        // leaves a negative count.
        _overplus = Velmora::Base::WrapSub(_overplus, n);
        _course_dict[id] = n;
        _pressure += subject->GetEffect(Velmora::Conf::EffectType::StudentPress) * static_cast<float>(n);
        Engine::GameObject* row = Row(index, "Prefab/CourseItem");
        SetCell(row, 0, subject->name);
        SetCell(row, 1, std::to_string(n));
        // The handlers keep this Text, so a press rewrites one cell without rebuilding the list.
        auto* count = row->GetChild(1)->GetComponent<Engine::Text>();
        BindButton(row, 2, [this, subject = id, count] { OnIncreseClick(subject, count); });
        BindButton(row, 3, [this, subject = id, count] { OnDecreseClick(subject, count); });
        ShowRow(row, index, height);
    }
}

void CourseControl::OnIncreseClick(std::int32_t subject, Engine::Text* text)
{
    // Only an exact 0 refuses: a current plan larger than the budget (the count below 0) may
    // still gain lessons, and confirms as it stands.
    if (_overplus == 0) {
        SetPrompt(kNoneLeft);
        return;
    }
    Step(subject, text, 1);
}

void CourseControl::OnDecreseClick(std::int32_t subject, Engine::Text* text)
{
    const auto it = _course_dict.find(subject);
    if (it == _course_dict.end()) return;
    // With a minimum of 2, a count of 3 may fall to 2, but a count of 2 is refused. A count
    // already below the minimum is refused too.
    if (ConfManager::Instance().TeachSubjects.Get(subject)->less_count >= it->second) {
        SetPrompt("不能低于默认最少课程数！");
        return;
    }
    Step(subject, text, -1);
}

void CourseControl::Step(std::int32_t subject, Engine::Text* text, std::int32_t step)
{
    const auto it = _course_dict.find(subject);
    if (it == _course_dict.end()) return;
    // Budget and subject move in opposite directions, so their sum stays the same: with 5 unspent
    // and 3 assigned, step +1 gives 4 and 4, step -1 gives 6 and 2. The pressure changes by one
    // lesson's effect instead of being summed again.
    _overplus = Velmora::Base::WrapSub(_overplus, step);
    it->second = Velmora::Base::WrapAdd(it->second, step);
    _pressure += Pressure(subject) * static_cast<float>(step);
    text->SetText(std::to_string(it->second));
    ShowFigures();
}

void CourseControl::ShowFigures()
{
    OverplusText->SetText(std::to_string(_overplus));
    PressureText->SetText(std::to_string(Velmora::Base::ToInt32(_pressure)));
    // The two messages about the remaining lessons hold only while the count says so.
    const std::string& shown = PromptText->text();
    // Other messages, such as the one about the minimum, match neither text and stay up. After a
    // decrease from 0 unspent to 1, the message that none are left is withdrawn.
    if ((_overplus <= 0 && shown == kSomeLeft) || (_overplus > 0 && shown == kNoneLeft))
        PromptText->gameObject()->SetActive(false);
}

void CourseControl::OnReferClick()
{
    if (!School().CourseInfo().HasExist(_grade)) {
        SetPrompt("没有可以参考的对象！");
        return;
    }
    // Rebuilds the list from the class's current plan, so the changes made on the screen so far
    // are discarded.
    ShowData(true);
}

void CourseControl::OnConfirmClick()
{
    // Without a subject to assign to, the budget cannot be spent; the empty plan is taken so
    // that the term can still open.
    if (_overplus > 0 && !_course_dict.empty()) {
        SetPrompt(kSomeLeft);
        return;
    }
    // Stored before closing, so that what runs on close already finds the new plan.
    School().CourseInfo().SetCourse(_grade, _course_dict);
    OnCloseClick();
}

void CourseControl::SetPrompt(const std::string& message)
{
    PromptText->SetText(message);
    PromptText->gameObject()->SetActive(true);
}
