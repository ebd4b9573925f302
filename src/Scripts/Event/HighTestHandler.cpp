/*
 * Builds the popups of the final-year examination and its awards and carries out what their
 * buttons do. An OnHandle gathers its figures, formats the text and passes its actions to Notice
 * for a one-button popup or to SetOffer for a paid choice. Confirming the begin and end notices
 * moves the class through its examination, while the award popups read the results of the class
 * that has finished it and throw through FinalClass when there is none. Most award figures are
 * worked out when the popup opens and captured by its button actions, so the sum shown is the sum
 * used.
 */
#include "Scripts/Event/HighTestHandler.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "Engine/GameObject.h"
#include "Scripts/AdmitControl.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Base/SafeMath.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Command/PaidOffer.h"
#include "Scripts/Command/Receive.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/GradeInfo.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/Data/StudentInfo.h"
#include "Scripts/PopupControl.h"
#include "Scripts/ScoreControl.h"

namespace Velmora::Event {

namespace {

std::string Amount(std::int64_t money) { return Base::CommonTool::ValueToCStr(money); }

// The school year of the examination, as {0}–{1}: it ends in the current calendar year.
std::int32_t YearBefore(const Data::SchoolInfo& school) { return Base::WrapSub(school.TimeManager().CurrentYear(), 1); }
std::int32_t YearNow(const Data::SchoolInfo& school) { return school.TimeManager().CurrentYear(); }

// The award events are posted only with a final-year class; one that went missing since (a
// restored queue) fails its event instead of reading nothing.
const Data::GradeInfo& FinalClass(const Data::SchoolInfo& school)
{
    // The flag true reaches the class after its examination has ended; the begin and end popups
    // pass false, which no longer finds it by then.
    const Data::GradeInfo* grade = school.StudentInfo().GetGradeInfo(3, true);
    if (!grade) throw std::runtime_error("no final-year class");
    return *grade;
}

// A one-button notice; auto_close runs the same action after the countdown.
void Notice(PopupControl& popup, const Conf::PopupMsg& row, const std::string& content,
            const std::function<void()>& action, bool auto_close)
{
    popup.SetTitle(row.title);
    popup.SetContent(content);
    popup.SetButton(PopupButton::Middle, row.middle, action);
    if (auto_close) popup.SetClose(action, kAutoClose);
}

// A null panel and a panel without the component end in the same exception, so a handler that gets
// past its constructor holds a usable control.
template <typename Control>
Control* ControlOf(Engine::GameObject* panel, const char* what)
{
    Control* control = panel ? panel->GetComponent<Control>() : nullptr;
    if (!control) throw std::invalid_argument(what);
    return control;
}

// money × percent ÷ 100 added to money, saturating where a configured percent would overflow.
std::int64_t AddPercent(std::int64_t money, std::int32_t percent)
{
    // 200000 with 15 percent gives a product of 3000000, a raise of 30000 and a result of 230000.
    // The division drops the remainder: 33 with 10 percent gives 330, then 3, so 36. On overflow
    // the product has no usable value, so its sign is taken from the operands: differing signs
    // give the minimum, equal signs the maximum. Zero cannot overflow, so comparing the signs is
    // enough.
    std::int64_t product = 0;
    if (__builtin_mul_overflow(money, static_cast<std::int64_t>(percent), &product))
        product = (money < 0) != (percent < 0) ? std::numeric_limits<std::int64_t>::min()
                                               : std::numeric_limits<std::int64_t>::max();
    return Base::SatAdd64(money, product / 100);
}

} // namespace

HighTestBeginHandler::HighTestBeginHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow("HighTestBegin");
}

std::int32_t HighTestBeginHandler::CalcCount(std::int32_t grade, std::int32_t& scount, std::int32_t& acount) const
{
    // Both outputs are cleared before the lookup, so a missing class leaves them at 0 along with
    // the returned total.
    scount = acount = 0;
    const Data::GradeInfo* info = _school_info.StudentInfo().GetGradeInfo(grade, false);
    if (!info) return 0;
    scount = info->GetLevelCount(Conf().SchoolParam("StudentSLevel"));
    acount = info->GetLevelCount(Conf().SchoolParam("StudentALevel"));
    return info->TotalCount();
}

void HighTestBeginHandler::OnHandle(EventInfo&)
{
    std::int32_t scount = 0;
    std::int32_t acount = 0;
    // Without a class the three counts are 0 and the notice still appears, since its trigger posts
    // without looking for one.
    const std::int32_t count = CalcCount(3, scount, acount);
    const std::string& s_name = Conf().StudentLevels.Get(Conf().SchoolParam("StudentSLevel"))->name;
    const std::string& a_name = Conf().StudentLevels.Get(Conf().SchoolParam("StudentALevel"))->name;
    const std::string content = Base::Format(
        _popup_msg->content, {YearBefore(_school_info), YearNow(_school_info), count, s_name, scount, a_name, acount});
    // The countdown is on, so the examination also begins when nobody presses the button.
    Notice(
        *_popup_control, *_popup_msg, content, [this] { OnClick(); }, true);
}

void HighTestBeginHandler::OnClick()
{
    // The class is looked up again rather than kept from OnHandle; if there is none, the event
    // just finishes.
    if (Data::GradeInfo* grade = _school_info.StudentInfo().GetGradeInfo(3, false)) grade->HighTestBegin();
    Finish();
}

HighTestEndHandler::HighTestEndHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow("HighTestEnd");
}

void HighTestEndHandler::OnHandle(EventInfo&)
{
    const std::string content = Base::Format(_popup_msg->content, {YearBefore(_school_info), YearNow(_school_info)});
    Notice(
        *_popup_control, *_popup_msg, content, [this] { OnClick(); }, true);
}

void HighTestEndHandler::OnClick()
{
    Data::StudentInfo& students = _school_info.StudentInfo();
    // Only a class that has not yet ended its examination is found here. Ending it must come
    // before the recount below, or the count would still include it.
    if (Data::GradeInfo* grade = students.GetGradeInfo(3, false)) grade->HighTestEnd();
    // The class just left the counted student body.
    students.RefreshCount();
    Finish();
}

HighTestScoreHandler::HighTestScoreHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                                           Engine::GameObject* score_panel)
    : CommonHandler(panel, school, manager),
      // A scene without the score screen keeps the rest of the family; pressing for the screen
      // then fails this event (logged) rather than holding the clock.
      _score_control(score_panel ? score_panel->GetComponent<ScoreControl>() : nullptr)
{
    _popup_msg = PopupRow("HighTestScore");
}

void HighTestScoreHandler::OnHandle(EventInfo&)
{
    const std::string content = Base::Format(_popup_msg->content, {YearBefore(_school_info), YearNow(_school_info)});
    // No countdown here: the next step opens a full screen, so the popup waits for a press.
    Notice(
        *_popup_control, *_popup_msg, content, [this] { OnClick(); }, false);
}

void HighTestScoreHandler::OnClick()
{
    if (!_score_control) throw std::runtime_error("the score panel has no ScoreControl");
    // Finish is handed over as the screen's callback instead of being called here, so the event
    // stays current while the scores are on view.
    _score_control->Show(true, Guard([this] { Finish(); }));
}

HighTestResultHandler::HighTestResultHandler(Engine::GameObject* panel, Data::SchoolInfo& school,
                                             IEventManager& manager, Engine::GameObject* admit_panel)
    : CommonHandler(panel, school, manager),
      _admit_control(ControlOf<AdmitControl>(admit_panel, "the admission panel has no AdmitControl"))
{
    _popup_msg = PopupRow("HighTestResult");
}

void HighTestResultHandler::OnHandle(EventInfo&)
{
    const std::string content = Base::Format(_popup_msg->content, {YearBefore(_school_info), YearNow(_school_info)});
    Notice(
        *_popup_control, *_popup_msg, content, [this] { OnClick(); }, false);
}

void HighTestResultHandler::OnClick()
{
    // The event is ended by Callback when the admission screen reports back, not by this press.
    _admit_control->Show(Guard([this] { Callback(); }));
}

// Virtual, so a derived handler can do something else once the screen closes.
void HighTestResultHandler::Callback() { Finish(); }

HighTestFirstHandler::HighTestFirstHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                                           Engine::GameObject* budget_panel)
    : PaidOfferHandler(panel, school, manager, budget_panel, "HighTestFirst")
{}

void HighTestFirstHandler::OnHandle(EventInfo&)
{
    const auto& conf = Conf().HtestSpreads.Get(_school_info.Level());
    const auto& ranks = FinalClass(_school_info).HTestData().ScoreRank();
    // The front entry is taken as the best rank; an empty list shows 0.
    const std::int32_t best = ranks.empty() ? 0 : ranks.front();
    // The first action is the refusal and the second the paid one, the same order as in the other
    // offers.
    SetOffer(
        Base::Format(_popup_msg->content,
                     {YearBefore(_school_info), YearNow(_school_info), best, Amount(conf->first_money)}),
        [this] { OnClick(); }, [this] { OnSpreadClick(); });
}

void HighTestFirstHandler::OnSpreadClick()
{
    // Price and repute both come from the row at press time, whereas the bonus and publicity
    // offers further down use figures captured when they were shown.
    const auto& conf = Conf().HtestSpreads.Get(_school_info.Level());
    Command::PaidOffer offer(conf->first_money, conf->first_repute);
    Pay(offer);
}

HighTestEliteHandler::HighTestEliteHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow("HighTestElite");
}

std::string HighTestEliteHandler::GetAdmitMsg() const
{
    static const std::string separator = "，";
    const Data::HTestData& htest = FinalClass(_school_info).HTestData();
    std::string text;
    // The placement step enters universities in table order; walking the table keeps that order
    // and skips an id a saved game may hold that the table no longer has.
    for (const auto& [id, univ] : Conf().StudentUnivs) {
        // A separator goes before every entry except the first, so counts of 3, 0 and 2 give two
        // entries with one separator between them.
        const std::int32_t n = htest.GetUniv(id);
        if (n > 0) text += (text.empty() ? std::string() : separator) + univ->name + std::to_string(n) + "人";
    }
    // Empty when no listed university took anyone.
    return text;
}

void HighTestEliteHandler::OnHandle(EventInfo&)
{
    const std::string content =
        Base::Format(_popup_msg->content, {YearBefore(_school_info), YearNow(_school_info), GetAdmitMsg()});
    Notice(
        *_popup_control, *_popup_msg, content, [this] { OnClick(); }, true);
}

HighTestBonusHandler::HighTestBonusHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager,
                                           Engine::GameObject* budget_panel)
    : PaidOfferHandler(panel, school, manager, budget_panel, "HighTestBonus")
{}

void HighTestBonusHandler::OnHandle(EventInfo&)
{
    const auto& conf = Conf().HtestBonuss.Get(_school_info.Level());
    // The cast comes before the addition, so the sum is formed in 64 bits: two shares of
    // 2000000000 make 4000000000 instead of overflowing.
    std::int64_t money = static_cast<std::int64_t>(conf->tea_money) + conf->stu_money;
    std::int32_t s = conf->stu_feel;
    const std::int32_t t = conf->tea_feel;
    // The top scorer's share goes to the students only.
    if (FinalClass(_school_info).HTestData().First()) {
        money += conf->fir_money;
        s = Base::WrapAdd(s, conf->fir_feel);
    }
    // Refusing costs exactly the feel that granting would bring. With a student feel of 5, a top
    // scorer's extra 2 and a teacher feel of 3, granting passes 7 and 3, refusing passes -7 and
    // -3.
    SetOffer(
        Base::Format(_popup_msg->content, {Amount(money)}),
        [this, s, t] { OnNGrantClick(Base::WrapSub(0, s), Base::WrapSub(0, t)); },
        [this, money, s, t] { OnGrantClick(money, s, t); });
}

void HighTestBonusHandler::OnGrantClick(std::int64_t money, std::int32_t stu_feel, std::int32_t tea_feel)
{
    Command::PaidOffer offer(money, Command::OfferGain{0, stu_feel, tea_feel});
    Pay(offer);
}

// The values arrive already negated and are applied as they are; negating them again would turn
// the refusal into a reward.
void HighTestBonusHandler::OnNGrantClick(std::int32_t stu_feel, std::int32_t tea_feel)
{
    _school_info.ChgStudentFeel(stu_feel);
    _school_info.ChgTeacherFeel(tea_feel);
    Finish();
}

HighTestSpreadHandler::HighTestSpreadHandler(Engine::GameObject* panel, Data::SchoolInfo& school,
                                             IEventManager& manager, Engine::GameObject* budget_panel)
    : PaidOfferHandler(panel, school, manager, budget_panel, "HighTestSpread")
{}

void HighTestSpreadHandler::OnHandle(EventInfo&)
{
    const auto& conf = Conf().HtestSpreads.Get(_school_info.Level());
    const Data::HTestData& htest = FinalClass(_school_info).HTestData();
    const std::int64_t money = conf->admit_money;
    // Starts from the level's fixed repute. Two admission classes with a rate of 0.5 and 3
    // students each yield 1.5, cut to 1, so together they add 2 and not 3.
    std::int32_t repute = conf->admit_repute;
    // Each admission class's share is truncated on its own.
    for (const auto& [level, rate] : conf->admits)
        repute = Base::WrapAdd(repute, Base::ToInt32(rate * static_cast<float>(htest.GetAdmit(level))));
    // Money and repute are captured by value, so the press uses the figures worked out for this
    // popup.
    SetOffer(
        Base::Format(_popup_msg->content, {Amount(money)}), [this] { OnClick(); },
        [this, money, repute] { OnSpreadClick(money, repute); });
}

void HighTestSpreadHandler::OnSpreadClick(std::int64_t money, std::int32_t repute)
{
    Command::PaidOffer offer(money, repute);
    Pay(offer);
}

OrganBonusHandler::OrganBonusHandler(Engine::GameObject* panel, Data::SchoolInfo& school, IEventManager& manager)
    : CommonHandler(panel, school, manager)
{
    _popup_msg = PopupRow("OrganBonus");
}

void OrganBonusHandler::OnHandle(EventInfo&)
{
    const auto& conf = Conf().OrganBonuss.Get(_school_info.Level());
    const Data::HTestData& htest = FinalClass(_school_info).HTestData();
    // The level's base sum grows by an amount for each admitted student; each product is formed in
    // 32 bits, the running total in 64.
    std::int64_t money = conf->money;
    for (const auto& [level, amount] : conf->admits) money += Base::WrapMul(amount, htest.GetAdmit(level));
    // A feel outside every band adds nothing.
    const Conf::OrganiseFeel* band = Conf().GetOrganiseFeel(_school_info.OrganiseFeel());
    // A base of 100000 plus 2 admissions at 5000 makes 110000, and a band of 10 percent raises it
    // to 121000.
    money = AddPercent(money, band ? band->bonus_add : 0);
    // The limit is applied last, so the band's raise cannot lift the payout above it: with a limit
    // of 120000, those 121000 become 120000.
    money = std::min<std::int64_t>(money, Conf().SchoolParam("BonusLimit"));
    const std::string content = Base::Format(_popup_msg->content, {Amount(money)});
    // The capped sum is captured, so button and countdown both pay what the text states.
    Notice(
        *_popup_control, *_popup_msg, content, [this, money] { OnBonusClick(money); }, true);
}

void OrganBonusHandler::OnBonusClick(std::int64_t money)
{
    Command::Receive(money).Apply(_school_info);
    Finish();
}

} // namespace Velmora::Event
