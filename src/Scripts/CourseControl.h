#pragma once
// The weekly lesson plan of one class, opened at each term's start: the player shares the
// budget of lessons among the subjects taught, never below a subject's minimum, sees the
// student pressure of the plan, may start from the class's current plan, and confirms. There is
// no cancel: the screen closes only on a confirmed plan, which replaces the class's schedule.
#include <cstdint>
#include <functional>
#include <string>

#include "Scripts/Data/CourseInfo.h"
#include "Scripts/ListScreen.h"

namespace Engine {
class Text;
}

class CourseControl : public ListScreen {
public:
    Engine::Text* TitleText = nullptr;
    Engine::Text* OverplusText = nullptr;
    Engine::Text* PressureText = nullptr;
    Engine::Text* PromptText = nullptr;

    // grade is the school year (1 to 3); close_event runs once, after the plan is confirmed.
    void Show(std::int32_t grade, std::function<void()> close_event);
    void OnReferClick();
    void OnConfirmClick();
    void OnIncreseClick(std::int32_t subject, Engine::Text* text);
    void OnDecreseClick(std::int32_t subject, Engine::Text* text);

    std::int32_t Overplus() const { return _overplus; }
    const Velmora::Data::CourseInfo::Plan& Plan() const { return _course_dict; }

    static void Declare(Engine::FieldList& fields);

protected:
    void Awake() override;
    // The default plan: every subject taught at its minimum.
    void ShowData() override { ShowData(false); }

private:
    void ResetData();
    // flag true starts from the class's current plan.
    void ShowData(bool flag);
    void SetItem(std::int32_t& index, float& height, bool flag);
    // Moves one lesson between the budget and subject (step +1 or -1) and redraws.
    void Step(std::int32_t subject, Engine::Text* text, std::int32_t step);
    void ShowFigures();
    void SetPrompt(const std::string& message);

    std::int32_t _grade = 0;
    std::int32_t _overplus = 0;
    float _pressure = 0.0f;
    Velmora::Data::CourseInfo::Plan _course_dict;
};
