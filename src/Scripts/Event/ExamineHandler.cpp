/*
 * Runs the result notice of a test and the bonus offer that may follow it. Both find their test
 * row through the event's "id". The notice stays current while the score screen is open and ends
 * in that screen's callback. The offer works out its price when shown and passes that amount to
 * the pay button, so the player pays the figure on screen.
 */
#include "Scripts/Event/ExamineHandler.h"

#include <stdexcept>

#include "Engine/GameObject.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Command/PaidOffer.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/Event/SchoolYear.h"
#include "Scripts/PopupControl.h"
#include "Scripts/ScoreControl.h"

namespace Velmora::Event {

namespace {

// Looked up again on every call, so a later call follows the school's level at that moment.
const Conf::TestBonus& LevelBonus(const Data::SchoolInfo& school) { return *Conf().TestBonuss.Get(school.Level()); }

} // namespace

ExamineHandler::ExamineHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                               Engine::GameObject* score_panel)
    : CommonHandler(panel, school, manager),
      // A scene without the score screen keeps the notice; pressing for the screen then fails the
      // event (logged) rather than holding the clock.
      _score_control(score_panel ? score_panel->GetComponent<ScoreControl>() : nullptr)
{
    // Only the sound comes from the popup row; the texts are the test's own.
    _popup_msg = PopupRow("Examine");
}

void ExamineHandler::OnHandle(EventInfo& info)
{
    const Conf::StudentTest& test = *Conf().StudentTests.Get(info.GetInt("id"));
    const auto [first, second] = SchoolYear(test.year_flag, _school_info.TimeManager().CurrentYear());
    _popup_control->SetTitle(test.name);
    _popup_control->SetContent(Base::Format(test.desc, {first, second}));
    _popup_control->SetButton(PopupButton::Middle, test.middle, [this] { OnClick(); });
}

void ExamineHandler::OnClick()
{
    if (!_score_control) throw std::runtime_error("the score panel has no ScoreControl");
    _score_control->Show(false, Guard([this] { Callback(); }));
}

void ExamineHandler::Callback() { Finish(); }

ExamineBonusHandler::ExamineBonusHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                                         Engine::GameObject* budget_panel)
    : PaidOfferHandler(panel, school, manager, budget_panel, "ExamineBonus")
{}

std::int32_t ExamineBonusHandler::CountClasses() const
{
    std::int32_t count = 0;
    // A grade for which GetGradeInfo gives null is not counted, so the result can be 0.
    for (const auto& [grade, row] : Conf().StudentGrades)
        if (_school_info.StudentInfo().GetGradeInfo(grade, false)) ++count;
    return count;
}

void ExamineBonusHandler::OnHandle(EventInfo& info)
{
    const Conf::StudentTest& test = *Conf().StudentTests.Get(info.GetInt("id"));
    // A level bonus of 2000 with 3 classes asks for 6000; with no classes the offer is for 0.
    const std::int32_t money = Base::WrapMul(LevelBonus(_school_info).money, CountClasses());
    // The first action declines and the second pays. The amount is captured by value, so it does
    // not change while the popup waits.
    SetOffer(
        Base::Format(_popup_msg->content, {test.name, Base::CommonTool::ValueToCStr(money)}), [this] { OnClick(); },
        [this, money] { OnGrantClick(money); });
}

void ExamineBonusHandler::OnClick()
{
    // Negates the level's feel: a row with 5 lowers the students' feel by 5, the same amount that
    // paying would add.
    _school_info.ChgStudentFeel(Base::WrapSub(0, LevelBonus(_school_info).feel));
    Finish();
}

void ExamineBonusHandler::OnGrantClick(std::int32_t money)
{
    // Only the middle gain is set; the bonus brings nothing else. Pay carries on from here, so
    // Finish is not called in this method.
    Command::PaidOffer offer(money, Command::OfferGain{0, LevelBonus(_school_info).feel, 0});
    Pay(offer);
}

} // namespace Velmora::Event
