/*
 * Plays the guide messages as a typewriter, one index after another. Show resets the index and has
 * NextMessage start the first message; a click then either stops the running Type routine and
 * shows its whole text, or asks for the next message. The first index without a row ends the
 * guide. _typing holds the routine under way and is empty otherwise, which is how a click tells
 * the two cases apart.
 */
#include "Scripts/GuideControl.h"

#include <utility>

#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Scheduler.h"
#include "Engine/Text.h"
#include "Scripts/Base/TextFormat.h"
#include "Scripts/Base/Utf.h"
#include "Scripts/Conf/ConfManager.h"
#include "Scripts/Data/SchoolInfo.h"
#include "Scripts/StageManager.h"

GuideControl* GuideControl::Instance = nullptr;

void GuideControl::Declare(Engine::FieldList& f)
{
    f.Add("TalkSpeed", &GuideControl::TalkSpeed);
    f.Add("TalkText", &GuideControl::TalkText);
    f.Method("OnButtonClick", &GuideControl::OnButtonClick);
}

void GuideControl::Awake() { Instance = this; }

void GuideControl::OnDestroy()
{
    // Another instance may have taken the pointer in its own Awake; that one stays registered.
    if (Instance == this) Instance = nullptr;
}

void GuideControl::Show(std::function<void()> close_event)
{
    gameObject()->SetActive(true);
    _close_event = std::move(close_event);
    // NextMessage counts up before it looks, so 0 here makes row 1 the first page.
    _talk_index = 0;
    _talk_msg.clear();
    NextMessage();
}

void GuideControl::Hide() { gameObject()->SetActive(false); }

void GuideControl::OnButtonClick()
{
    if (_typing) {
        StopCoroutine(_typing);
        _typing = {};
        if (TalkText) TalkText->SetText(_talk_msg);
        return;
    }
    NextMessage();
}

void GuideControl::NextMessage()
{
    ++_talk_index;
    const auto& msgs = Velmora::Conf::ConfManager::Instance().GuideMsgs;
    if (const auto* row = msgs.find(_talk_index)) {
        const std::string name = StageManager::Instance ? StageManager::Instance->SchoolInfo().Name() : std::string();
        _talk_msg = Velmora::Base::Format((*row)->msg, {name});
        _typing = StartCoroutine(Type(_talk_msg));
        // An empty message is typed within the start itself.
        if (!Engine::Scheduler::IsRunning(_typing)) _typing = {};
        return;
    }
    Hide();
    // Taken first: the callback may show the guide again.
    if (auto close = std::exchange(_close_event, nullptr)) close();
}

// msg is taken by value so that the suspended routine reads its own copy, whatever happens to
// _talk_msg.
Engine::Routine GuideControl::Type(std::string msg)
{
    std::string shown;
    if (TalkText) TalkText->SetText(shown);
    for (const char32_t c : Velmora::Base::CodePoints(msg)) {
        shown += Velmora::Base::ToUtf8({c});
        if (TalkText) TalkText->SetText(shown);
        // One wait per UTF-16 unit: a character outside the basic plane counts two.
        for (int i = c > 0xFFFF ? 2 : 1; i > 0; --i) {
            Engine::WaitSeconds wait{TalkSpeed};
            co_await wait;
        }
    }
    _typing = {};
}
