/*
 * Plays short texts as sliding toasts on pooled child objects. Append queues a text, and the Run
 * coroutine hands the queue to Show one text at a time. Show moves an item from frees to busys and
 * starts its slide, whose end puts the item back. A direct call to Show bypasses both the queue
 * and the ShowInter pause.
 */
#include "Scripts/TipsControl.h"

#include <algorithm>

#include "Code/View/TransformEx.h"
#include "Engine/ComponentType.h"
#include "Engine/GameObject.h"
#include "Engine/Text.h"
#include "Engine/Tween.h"

TipsControl* TipsControl::Instace = nullptr;

void TipsControl::Declare(Engine::FieldList& f)
{
    f.Add("MoveTime", &TipsControl::MoveTime);
    f.Add("ShowInter", &TipsControl::ShowInter);
    f.Add("StartPos", &TipsControl::StartPos);
    f.Add("StopPos", &TipsControl::StopPos);
}

void TipsControl::Awake() { Instace = this; }

void TipsControl::OnDestroy()
{
    // Another instance may have taken over Instace in its Awake; clearing it then would leave
    // callers without the live one.
    if (Instace == this) Instace = nullptr;
}

// Hiding the object (its panel) stops its routines and the toasts' moves: when it shows again the
// queue runs anew and the toasts cut short go back to the pool.
void TipsControl::OnEnable()
{
    // The first enabling comes before Start, which starts Run itself. Without this check two
    // routines would empty the queue side by side.
    if (!started) return;
    for (Engine::GameObject* item : busys) {
        item->SetActive(false);
        frees.push_back(item);
    }
    busys.clear();
    StartCoroutine(Run());
}

void TipsControl::Start()
{
    TransformEx::HideChilds(*gameObject());
    // The template doubles as the first pooled item.
    if (gameObject()->childCount() > 0) frees.push_back(gameObject()->GetChild(0));
    started = true;
    StartCoroutine(Run());
}

void TipsControl::Append(const std::string& info) { queue.push_back(info); }

bool TipsControl::Holds(const std::string& info) const
{
    if (std::find(queue.begin(), queue.end(), info) != queue.end()) return true;
    return std::any_of(busys.begin(), busys.end(), [&info](const Engine::GameObject* item) {
        const Engine::GameObject* label = item->FindChild("Text");
        const auto* text = label ? label->GetComponent<Engine::Text>() : nullptr;
        return text && text->text() == info;
    });
}

Engine::Routine TipsControl::Run()
{
    while (true) {
        if (!queue.empty()) {
            // The text is moved out before pop_front destroys its element.
            const std::string info = std::move(queue.front());
            queue.pop_front();
            Show(info);
            Engine::WaitSeconds wait{ShowInter};
            co_await wait;
        } else {
            // An idle queue is looked at every frame, so a text appended after a quiet spell does
            // not wait for ShowInter.
            co_await Engine::NextFrame{};
        }
    }
}

void TipsControl::Show(const std::string& info)
{
    Engine::GameObject* item = nullptr;
    if (!frees.empty()) {
        item = frees.front();
        frees.pop_front();
    } else {
        // The index is one past the last child, which asks for a new item made from child 0.
        item = TransformEx::GetChildEx(*gameObject(), gameObject()->childCount(), 0);
    }
    if (!item) return;
    busys.insert(item);
    item->SetActive(true);
    float width = 0.0f;
    float height = 0.0f;
    if (Engine::GameObject* label = item->FindChild("Text")) {
        if (auto* text = label->GetComponent<Engine::Text>()) {
            // The text is set before measuring, since the preferred size depends on it.
            text->SetText(info);
            width = text->preferredWidth();
            // One line: the label as wide as its text, then its height at that width.
            label->SetRectSize({width, label->RectSize().y});
            height = text->preferredHeight();
            label->SetRectSize({width, height});
        }
    }
    item->SetRectSize({width + 20.0f, height});
    item->SetLocalScale({1.0f, 1.0f, 1.0f});
    item->SetLocalPosition(StartPos);
    Engine::Tween::LocalMove(
        *item, StopPos, MoveTime,
        [this, item] {
            item->SetActive(false);
            busys.erase(item);
            frees.push_back(item);
        },
        item->name());
}
