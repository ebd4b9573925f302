/*
 * Writes stage figures into optional labels and drives the news ticker. The Refresh methods push
 * values in from outside, while the ticker pulls: Update takes a queued message or the next
 * configured line and hands it to Run, which starts the Move coroutine. _prompt_flag is the lock
 * that keeps a second message from starting until Move has finished its closing pause. _crossing
 * is released earlier, as soon as the text has left the band, and Holds relies on it.
 */
#include "Scripts/ShowControl.h"

#include <algorithm>

#include "Engine/Color.h"
#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "SDK/ChnlControl.h"
#include "Scripts/Base/CommonTool.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/StageManager.h"

ShowControl* ShowControl::Instance = nullptr;
const char* const ShowControl::BuiltPowerGroup = VELMORA_POWER_GROUP;
const char* const ShowControl::BuiltOtherGroup = VELMORA_OTHER_GROUP;

namespace {

// Labels are optional, so a missing one is skipped here instead of being checked in each Refresh
// method.
void Set(Engine::Text* text, const std::string& value)
{
    if (text) text->SetText(value);
}

} // namespace

void ShowControl::Declare(Engine::FieldList& f)
{
    f.Add("MoveSpeed", &ShowControl::MoveSpeed);
    f.Add("MoveTime", &ShowControl::MoveTime);
    f.Add("YearText", &ShowControl::YearText);
    f.Add("MonthText", &ShowControl::MonthText);
    f.Add("DayText", &ShowControl::DayText);
    f.Add("NameText", &ShowControl::NameText);
    f.Add("MoneyText", &ShowControl::MoneyText);
    f.Add("SchoolText", &ShowControl::SchoolText);
    f.Add("TeacherText", &ShowControl::TeacherText);
    f.Add("StudentText", &ShowControl::StudentText);
    f.Add("GroupText", &ShowControl::GroupText);
    f.Add("AuthorText", &ShowControl::AuthorText);
    f.Add("PromptObj", &ShowControl::PromptObj);
    f.Add("ShareObj", &ShowControl::ShareObj);
    f.Add("PowerObj", &ShowControl::PowerObj);
    f.Add("PowerGroup", &ShowControl::PowerGroup);
    f.Add("OtherGroup", &ShowControl::OtherGroup);
}

void ShowControl::Awake()
{
    Instance = this;
    _prompt_index = 0;
    _prompt_flag = false;
    _running = {};
    _prompt_queue.clear();
    // The band's width is taken from the school label's box and read once, so a later change of
    // that box does not reach the ticker. Without the label the width is 0.
    _prompt_width = SchoolText ? SchoolText->gameObject()->RectSize().x : 0.0f;
    if (ShareObj) ShareObj->SetActive(false);
    // Without a channel object the channel counts as 0, which hides PowerObj and selects
    // OtherGroup.
    const std::int32_t chnl = Talvek::SDK::ChnlControl::Instance ? Talvek::SDK::ChnlControl::Instance->Chnl() : 0;
    if (PowerObj) PowerObj->SetActive(chnl == PowerChannel);
    if (chnl == SilentChannel) {
        Set(GroupText, "");
        return;
    }
    const std::string& group = chnl == PowerChannel ? PowerGroup : OtherGroup;
    Set(GroupText, (group.empty() ? std::string() : "QQ群：" + group + " ") + "公众号：岚舟工作室");
}

void ShowControl::OnDestroy()
{
    if (Instance == this) Instance = nullptr;
}

void ShowControl::RefreshTime(std::int32_t year, std::int32_t month, std::int32_t day)
{
    Set(YearText, std::to_string(year));
    Set(MonthText, std::to_string(month));
    Set(DayText, std::to_string(day));
}

void ShowControl::RefreshName(const std::string& name) { Set(NameText, name); }
void ShowControl::RefreshMoney(std::int64_t money) { Set(MoneyText, Velmora::Base::CommonTool::ValueToCStr(money)); }

void ShowControl::RefreshSchool(std::int32_t prestige)
{
    std::string level;
    if (StageManager::Instance) {
        const auto& levels = Velmora::Conf::ConfManager::Instance().SchoolLevels;
        // A level without a row leaves the name empty, so a prestige of 50 then shows as just the
        // bracketed number.
        if (const auto* row = levels.find(StageManager::Instance->SchoolInfo().Level())) level = (*row)->name;
    }
    Set(SchoolText, level + "（" + std::to_string(prestige) + "）");
}

void ShowControl::RefreshTeacher(std::int32_t count) { Set(TeacherText, std::to_string(count) + "人"); }
void ShowControl::RefreshStudent(std::int32_t count) { Set(StudentText, std::to_string(count) + "人"); }

void ShowControl::RefreshAuthor(bool flag)
{
    if (AuthorText) AuthorText->gameObject()->SetActive(flag);
}

void ShowControl::AppendPrompt(const std::string& msg, std::int32_t count)
{
    // Only waiting copies count, as Update has already removed the running one. With two copies
    // queued and a count of 3, one is added; with a count of 1 nothing is added or removed.
    const auto queued = static_cast<std::int32_t>(std::count(_prompt_queue.begin(), _prompt_queue.end(), msg));
    for (std::int32_t i = queued; i < count; ++i) _prompt_queue.push_back(msg);
}

bool ShowControl::Holds(const std::string& msg) const
{
    return _crossing == msg || std::find(_prompt_queue.begin(), _prompt_queue.end(), msg) != _prompt_queue.end();
}

void ShowControl::ResetPrompt()
{
    _prompt_index = 0;
    _prompt_flag = false;
    _prompt_queue.clear();
    _crossing.clear();
    // A stopped Move never reaches its own cleanup, so the flag, the crossing text and the handle
    // are all cleared here. A flag left set would keep Update from starting another message.
    if (_running) StopCoroutine(_running);
    _running = {};
}

void ShowControl::Update()
{
    if (_prompt_flag || !StageManager::Instance || StageManager::Instance->State() == StageState::Init) return;
    if (!_prompt_queue.empty()) {
        // Moved into a local before the pop, because popping destroys the queue's element and Run
        // still needs the text.
        const std::string msg = std::move(_prompt_queue.front());
        _prompt_queue.pop_front();
        Run(msg, true);
        return;
    }
    bool important = false;
    if (const std::string* line = NextLine(important)) Run(*line, important);
}

const std::string* ShowControl::NextLine(bool& important)
{
    const auto& lines = Velmora::Conf::ConfManager::Instance().PromptMsgs;
    const auto count = static_cast<std::int32_t>(lines.size());
    // Looks at each line at most once, so a table with no line marked to show ends in nullptr
    // instead of looping forever.
    for (std::int32_t looked = 0; looked < count; ++looked) {
        // The cursor outlives the call, so it is checked against the current table size before it
        // is used as an index.
        if (_prompt_index < 0 || _prompt_index >= count) _prompt_index = 0;
        const auto& row = lines[static_cast<std::size_t>(_prompt_index)];
        _prompt_index = _prompt_index + 1 >= count ? 0 : _prompt_index + 1;
        if (row->show != 0) {
            important = row->important != 0;
            return &row->info;
        }
    }
    return nullptr;
}

void ShowControl::Run(const std::string& msg, bool important)
{
    // Set before the coroutine starts, because Move clears the flag when it finds no text
    // component. Setting it afterwards could overwrite that release and block the ticker.
    _prompt_flag = true;
    _crossing = msg;
    _running = StartCoroutine(Move(msg, important));
    // Without an active object no routine runs; let the next frame try again.
    if (!_running) {
        _prompt_flag = false;
        _crossing.clear();
    }
}

void ShowControl::Place(float x)
{
    const Engine::Vector3 at = PromptObj->localPosition();
    PromptObj->SetLocalPosition({x, at.y, at.z});
}

// The message is taken by value so that the coroutine frame owns a copy. Update's local string is
// gone long before the text has crossed, and a reference would dangle at the first suspension.
Engine::Routine ShowControl::Move(std::string msg, bool important)
{
    Engine::Text* text = PromptObj ? PromptObj->GetComponent<Engine::Text>() : nullptr;
    if (!text) {
        _prompt_flag = false;
        _crossing.clear();
        co_return;
    }
    text->SetText(msg);
    text->color = important ? Engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : Engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
    co_await Engine::NextFrame{};
    const float w = text->preferredWidth();
    // The ticker text's box follows its text.
    PromptObj->SetRectSize({w, PromptObj->RectSize().y});
    // Half the band plus half the text is the centre offset at which the text lies just outside. A
    // band of 400 and a text of 100 give 250, so the text travels from 250 to -250.
    const float edge = _prompt_width / 2.0f + w / 2.0f;
    float x = edge;
    Place(x);
    co_await Engine::NextFrame{};
    // MoveSpeed is a distance per step, not per second, and must be above zero for the loop to
    // end. At 8 per step, the 500 units of the example take 63 steps, with a wait of MoveTime
    // after each.
    while (x > -edge) {
        x = x - MoveSpeed;
        Place(x);
        Engine::WaitSeconds step{MoveTime};
        co_await step;
    }
    // Released before the pause, so Holds turns false once the text is out of sight while Running
    // stays true until the end.
    _crossing.clear();
    // Parks the text far to the right of the band: 4250 in the example.
    Place(10.0f * _prompt_width + edge);
    Engine::WaitSeconds pause{1.0f};
    co_await pause;
    // Cleared last, after the one-second gap, so that Update can start the next message.
    _prompt_flag = false;
    _running = {};
}
