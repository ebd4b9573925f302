#pragma once
// The opening guide of a new school: types the guide messages out one character at a time, one
// message a page. A click completes the message being typed, the next click moves on; after the
// last message the dialog hides and calls its close callback.
#include <cstdint>
#include <functional>
#include <string>

#include "Engine/Component.h"

namespace Engine {
class FieldList;
class Text;
} // namespace Engine

class GuideControl : public Engine::Component {
public:
    static GuideControl* Instance;

    float TalkSpeed = 0.05f;
    Engine::Text* TalkText = nullptr;

    void Show(std::function<void()> close_event);
    void OnButtonClick();
    void Hide();

    bool Typing() const { return static_cast<bool>(_typing); }
    std::int32_t Step() const { return _talk_index; }

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void NextMessage();
    Engine::Routine Type(std::string msg);

    std::int32_t _talk_index = 0;
    std::string _talk_msg;
    Engine::RoutineHandle _typing;
    std::function<void()> _close_event;
};
