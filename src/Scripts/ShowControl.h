#pragma once
// The stage's top bar: date, school name, money, level with prestige, head counts, a credits line
// and a one-line news ticker. The ticker runs one message at a time from the right edge of its band
// to the left: queued messages first (always red), else the configured lines that are marked to
// show, in a cycle.
#include <cstdint>
#include <deque>
#include <string>

#include "Engine/Component.h"

namespace Engine {
class FieldList;
class GameObject;
class Text;
} // namespace Engine

class ShowControl : public Engine::Component {
public:
    static ShowControl* Instance;
    static constexpr std::int32_t PowerChannel = 10002;
    static constexpr std::int32_t SilentChannel = 10004;

    float MoveSpeed = 8.0f;
    float MoveTime = 0.03f;
    Engine::Text* YearText = nullptr;
    Engine::Text* MonthText = nullptr;
    Engine::Text* DayText = nullptr;
    Engine::Text* NameText = nullptr;
    Engine::Text* MoneyText = nullptr;
    Engine::Text* SchoolText = nullptr;
    Engine::Text* TeacherText = nullptr;
    Engine::Text* StudentText = nullptr;
    Engine::Text* GroupText = nullptr;
    Engine::Text* AuthorText = nullptr;
    Engine::GameObject* PromptObj = nullptr;
    Engine::GameObject* ShareObj = nullptr;
    Engine::GameObject* PowerObj = nullptr;
    // The players' chat groups of the credits line: the power channel's and every other one's.
    // They default to the build settings VELMORA_POWER_GROUP and VELMORA_OTHER_GROUP; an empty
    // one leaves the group out of the line.
    static const char* const BuiltPowerGroup;
    static const char* const BuiltOtherGroup;
    std::string PowerGroup = BuiltPowerGroup;
    std::string OtherGroup = BuiltOtherGroup;

    void RefreshTime(std::int32_t year, std::int32_t month, std::int32_t day);
    void RefreshName(const std::string& name);
    void RefreshMoney(std::int64_t money);
    void RefreshSchool(std::int32_t prestige);
    void RefreshTeacher(std::int32_t count);
    void RefreshStudent(std::int32_t count);
    void RefreshAuthor(bool flag);
    // Tops the queue up to count copies of msg.
    void AppendPrompt(const std::string& msg, std::int32_t count);
    void ResetPrompt();

    bool Running() const { return _prompt_flag; }
    // Whether msg waits in the queue or is running and not yet past the band's left edge.
    bool Holds(const std::string& msg) const;
    const std::deque<std::string>& Queue() const { return _prompt_queue; }

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The next configured line marked to show, moving the cursor; nullptr when none is.
    const std::string* NextLine(bool& important);
    void Run(const std::string& msg, bool important);
    Engine::Routine Move(std::string msg, bool important);
    void Place(float x);

    bool _prompt_flag = false;
    std::int32_t _prompt_index = 0;
    float _prompt_width = 0.0f;
    std::deque<std::string> _prompt_queue;
    // The message running until it has crossed the band.
    std::string _crossing;
    Engine::RoutineHandle _running;
};
